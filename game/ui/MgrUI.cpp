#include "game/ui/MgrUI.h"

#include "game/core/FindOrLog.h"
#include "game/boot/LoadingPanel.h"
#include "game/duel/CtrCamer.h"
#include "game/duel/CtrSkill.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/world/Camera.h"

#include <algorithm>

namespace {

eng::GameObject* sceneObject(std::string_view path) { return FindOrLog::scene("MgrUI", path); }

}  // namespace

std::string_view MgrUI::PanelOf(std::string_view popup) {
    for (const PopupPanel& p : popups)
        if (p.popup == popup) return p.panel;
    // An empty view marks an unknown popup; showPanel turns it into false.
    return {};
}

eng::GameObject* MgrUI::PopCanvas() { return popCanvas_.get(); }

void MgrUI::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    popCanvas_ = sceneObject("UIRoot/PopRoot");
    pos_Camer = sceneObject("pos_Camer");
    pos_Camer_pop = sceneObject("pos_Camer_pop");
    if (eng::GameObject* go = sceneObject("UIRoot/loading")) {
        loading = go->addComponent<LoadingPanel>();
        loading->Init();
    }
    // Set last, after the anchors and loading panel are looked up. Until then showPanel accepts a
    // known popup by returning true but shows nothing.
    inited = true;
}

bool MgrUI::showPanel(std::string_view popup, bool visable, BaseUI::Param param) {
    const std::string_view panel = PanelOf(popup);
    if (panel.empty()) return false;
    if (!inited) return true;
    // A popup with its own class takes precedence; the plain panel below is the fallback.
    if (auto c = classes_.find(popup); c != classes_.end()) {
        c->second(visable, std::move(param));
        return true;
    }
    auto it = plain_.find(popup);
    // The entry may outlive its component, so a dead reference is replaced as well as a missing
    // one.
    if (it == plain_.end() || !it->second) {
        auto* p = gameObject()->addComponent<BaseUI>();
        p->setNames(std::string(popup), std::string(panel));
        it = plain_.insert_or_assign(std::string(popup), eng::Weak<BaseUI>(p)).first;
    }
    showCurPop(it->second.get(), visable, std::move(param));
    return true;
}

void MgrUI::showCurPop(BaseUI* p, bool visable, BaseUI::Param param) {
    auto& stack = listCurPopup;
    // Removes this popup and destroyed ones first, so back() below is another live popup and
    // reopening makes no duplicate. With A then B open, reopening A gives B, A; closing B instead
    // leaves A, which is shown again.
    std::erase_if(stack, [p](const eng::Weak<BaseUI>& w) { return !w || w.get() == p; });
    eng::Time& clock = eng::Engine::current().time();
    if (visable) {
        if (!stack.empty()) stack.back()->Show(false, std::nullopt, nullptr);
        stack.emplace_back(p);
        moveCamera(pos_Camer_pop.get());
        clock.setTimeScale(0);
    } else {
        if (!stack.empty()) stack.back()->Show(true, std::nullopt, nullptr);
        moveCamera(pos_Camer.get());
        // The speed the player has earned: triple speed while it runs, else the worn skin's.
        clock.setTimeScale(CtrSkill::instance()->ClockScale());
    }
    p->Show(visable, std::move(param), nullptr);
}

void MgrUI::moveCamera(eng::GameObject* anchor) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !anchor) return;
    // The camera keeps its world turn between the two anchors, so it must leave from the
    // normal view: a popup taken from the knock-out flight's view would bring that turn
    // back to the normal anchor and leave the duel seen askew for good.
    if (CtrCamer::exists()) CtrCamer::instance()->EndFly();
    eng::GameObject* go = cam->gameObject();
    go->setParent(anchor, true);
    go->transform().setLocalPosition({0, 0, 0});
}

void MgrUI::ShowLoading(const std::string& str) {
    if (LoadingPanel* panel = loading.get()) panel->Show(str);
}
