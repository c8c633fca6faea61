/*
 * Registers named dump fields, each a callback that captures nothing and looks up the engine,
 * managers and panels at the moment it runs. The helpers above the registration build the larger
 * values. A missing manager or panel yields null, false or an empty list instead of an error, so
 * callbacks test for existence before they read.
 */
#include "app/driver/UiDump.h"

#include "app/driver/DumpFields.h"
#include "game/boot/LoadingPanel.h"
#include "game/duel/CtrCamer.h"
#include "game/economy/CtrMap.h"
#include "game/economy/MgrMap.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "engine/Engine.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshRenderer.h"

using nlohmann::ordered_json;

namespace {

constexpr std::string_view kBackdropFolder = "Texture/";

// Null means the reference holds no text widget, while a widget that shows nothing gives an empty
// string.
ordered_json textOf(const eng::Weak<eng::Text>& t) { return t ? ordered_json(t->text()) : ordered_json(nullptr); }

// The anchor the main camera rests on; null while it flies or sits elsewhere.
ordered_json cameraAnchor() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return nullptr;
    // A running tween counts as flight even at an instant when the camera's local position is
    // zero. valid() is asked before isComplete(), so an unset tweener is not queried.
    if (CtrCamer::exists() && CtrCamer::instance()->tweener.valid() && !CtrCamer::instance()->tweener.isComplete())
        return nullptr;
    const eng::GameObject* go = cam->gameObject();
    const eng::Vec3 at = go->transform().localPosition();
    // Resting means sitting exactly at the parent's origin: an offset of 0.001 on one axis already
    // gives null.
    if (!go->parent() || at.x != 0 || at.y != 0 || at.z != 0) return nullptr;
    return go->parent()->name();
}

// The city whose backdrop the shown map scene wears.
ordered_json backdropCity(const MgrMap& maps) {
    const CtrMap* map = maps.curMap.get();
    const eng::MeshRenderer* bg = map ? map->renderer.get() : nullptr;
    if (!bg) return nullptr;
    std::string_view name = bg->sprite();
    // "Texture/Oslo" becomes "Oslo"; a name without the folder in front is returned whole.
    if (name.starts_with(kBackdropFolder)) name.remove_prefix(kBackdropFolder.size());
    return std::string(name);
}

// The keys are not always the member names: curcuplevel is written as cuplevel and nexcuplevel as
// cuplevelnex. ordered_json keeps insertion order, so moving a line here changes the order in the
// output.
ordered_json hudTexts(const MainUI& ui) {
    ordered_json j;
    j["coin"] = textOf(ui.coin);
    j["diamond"] = textOf(ui.diamond);
    j["level"] = textOf(ui.level);
    j["killCount"] = textOf(ui.killCount);
    j["cup"] = textOf(ui.cup);
    j["cuplevel"] = textOf(ui.curcuplevel);
    j["cuplevelnex"] = textOf(ui.nexcuplevel);
    return j;
}

}  // namespace

void registerUiDumpFields(DumpFields& fields) {
    fields.add("scene", [] { return ordered_json(eng::Engine::current().resources().sceneName()); });
    fields.add("camera", [] { return cameraAnchor(); });
    fields.add("mapIndex", [] {
        return MgrMap::exists() ? ordered_json(MgrMap::instance()->index_map) : ordered_json(nullptr);
    });
    fields.add("city", [] { return MgrMap::exists() ? backdropCity(*MgrMap::instance()) : ordered_json(nullptr); });
    fields.add("bossScene", [] {
        // activeSelf() is the arena's own flag, so this can be true while a parent is inactive.
        const eng::GameObject* arena = MgrMap::exists() ? MgrMap::instance()->BossScene.get() : nullptr;
        return arena && arena->activeSelf();
    });
    fields.add("loading", [] {
        const LoadingPanel* panel = MgrUI::exists() ? MgrUI::instance()->loading.get() : nullptr;
        // The caption is read even while the panel is hidden, so a caption alone does not mean the
        // panel is on screen; `shown` tells that.
        const eng::Text* caption = panel ? panel->title.get() : nullptr;
        ordered_json j;
        j["shown"] = panel && panel->gameObject()->activeInHierarchy();
        j["caption"] = caption ? ordered_json(caption->text()) : ordered_json(nullptr);
        // The loading scene's progress bar; null in the game.
        const eng::GameObject* bar = eng::Engine::current().find("UIRoot/loading/BG/fillBg/fill");
        const eng::Image* fill = bar ? bar->getComponent<eng::Image>() : nullptr;
        j["bar"] = fill ? DumpFields::number(fill->fillAmount()) : ordered_json(nullptr);
        return j;
    });
    fields.add("hud", [] {
        const MainUI* ui = MainUI::instance();
        return ui ? hudTexts(*ui) : ordered_json(nullptr);
    });
    fields.add("popups", [] {
        ordered_json list = ordered_json::array();
        if (!MgrUI::exists()) return list;
        // The list holds references that may have run empty; those are skipped, and the rest keep
        // the list's order.
        for (const auto& w : MgrUI::instance()->listCurPopup)
            if (const BaseUI* p = w.get()) list.push_back(p->popupName());
        return list;
    });
}
