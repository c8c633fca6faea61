/*
 * Shows and hides a popup's panel; setNames has to come before the first Show, which builds the
 * lookup path from the panel name.
 */
#include "game/ui/BaseUI.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr std::string_view kPopRoot = "UIRoot/PopRoot/";
}

void BaseUI::setNames(std::string popup, std::string panel) {
    popupName_ = std::move(popup);
    panelName_ = std::move(panel);
}

void BaseUI::Show(bool v, Param p, std::function<void()> c) {
    visable = v;
    param = std::move(p);
    complete = std::move(c);
    // The flag is set before the lookup, so a missing panel is logged once and not searched for
    // again.
    if (!looked_) {
        looked_ = true;
        panel = eng::Engine::current().find(std::string(kPopRoot) + panelName_);
        if (!panel) eng::Log::errorf("BaseUI: no panel \"{}{}\" in the scene", kPopRoot, panelName_);
        Init();
    }
    showUI();
}

void BaseUI::showUI() {
    if (eng::GameObject* p = panel.get()) p->setActive(visable);
}
