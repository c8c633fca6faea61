/*
 * Finds the backdrop renderer and those of its direct children once in Init, so that ChangeBG can
 * give them all the same sprite by name.
 */
#include "game/economy/CtrMap.h"

#include "engine/Log.h"
#include "engine/io/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"

void CtrMap::Init() {
    eng::GameObject* bg = gameObject()->find("City_background/BG");
    renderer = bg ? bg->getComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer) eng::Log::errorf("CtrMap: no backdrop \"City_background/BG\" in {}", gameObject()->name());
    // Emptied first, so a repeated Init does not list the wings twice.
    wings.clear();
    if (bg)
        for (const auto& c : bg->children())
            if (auto* wing = c->getComponent<eng::MeshRenderer>()) wings.emplace_back(wing);
}

void CtrMap::ChangeBG(const std::shared_ptr<const eng::Sprite>& texture) {
    // The reference keeps the temporary string alive to the end of the function; a null texture
    // gives an empty name.
    const std::string& name = texture ? texture->name : std::string();
    if (eng::MeshRenderer* r = renderer.get()) r->setSprite(name);
    for (const auto& w : wings)
        if (eng::MeshRenderer* r = w.get()) r->setSprite(name);
}
