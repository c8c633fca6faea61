/*
 * Resolves paths under a screen's root and logs each failed lookup, returning null so the caller
 * can carry on; a null root counts as a failure too.
 */
#include "game/ui/UiFinder.h"

#include "engine/Log.h"

eng::GameObject* UiFinder::object(std::string_view path) const {
    eng::GameObject* go = root_ ? root_->find(path) : nullptr;
    if (!go) {
        const std::string at = root_ ? root_->name() + "/" : std::string();
        eng::Log::error(owner_ + ": no \"" + at + std::string(path) + "\" in the scene");
    }
    return go;
}

void UiFinder::missingWidget(std::string_view path) const {
    eng::Log::error(owner_ + ": \"" + std::string(path) + "\" has no widget of the kind looked for");
}
