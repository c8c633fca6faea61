#pragma once
// A new player in the real main scene, booted in-process from a store of the
// test's choosing: presses where the tutorial points, leaves any other popup
// by its way out, takes a full level bar's reward and otherwise taps the duel. Every frame it checks that a
// stopped game clock leaves something on screen to press that leads on.
#include "game/boot/GameBoot.h"
#include "game/boot/LoadingPanel.h"
#include "game/data/PlayerData.h"
#include "game/ui/BaseUI.h"
#include "game/ui/CtrGuide.h"
#include "game/ui/MgrUI.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace guide {

class Walker {
public:
    // The ways out of a popup, tried in this order under its panel.
    static constexpr std::array<std::string_view, 5> kExits{"Bg/GuideBtn", "BG/GuidBtn", "Bg/ExitBtn", "Bg/LoseBtn",
                                                            "BG/Back"};
    static constexpr std::string_view kNameField = "Bg/InputField";
    // The duel's tap area, where a tap on the world lands.
    static constexpr std::string_view kTapArea = "UIRoot/Click";
    // A tap on the duel, off the coins' landing place.
    static constexpr eng::Vec2 kDuel{375, 760};
    // The curtain's opening animation lasts 1.4 s.
    static constexpr int kCurtainFrames = 90;
    // A press every this many frames: down, then up the next frame.
    static constexpr int kPressEvery = 12;

    // The store's records, as "Player", "Guide" and the rest are kept.
    explicit Walker(const std::map<std::string, std::string>& records) {
        eng::Log::setConsole(false);
        eng::Log::clear();
        eng::EngineConfig config;
        config.contentDir = SLAP_CONTENT_DIR;
        config.seed = 5;
        engine_ = GameBoot::makeEngine(config);
        GameBoot::openStore(*engine_, false);
        for (const auto& [key, text] : records) engine_->prefs().setString(key, text);
        booted_ = GameBoot::loadMainScene(*engine_);
        frame();  // start-up runs before the first frame's updates
    }

    bool booted() const { return booted_; }
    eng::Engine& engine() { return *engine_; }
    int step() const { return PlayerData::instance().GuideStep; }
    float clock() const { return engine_->time().timeScale(); }
    // What a stopped clock first had nothing pressable to restart it; empty while none has.
    const std::string& stall() const { return stall_; }

    // One frame, with no press.
    void frame() {
        engine_->tick(1.0f / 60.0f);
        ++frames_;
        watch();
    }
    // One frame of the player: a press or release every few frames.
    void play() {
        if (releaseAt_) {
            engine_->input().pushPointer(eng::PointerEvent::Kind::Up, *releaseAt_);
            releaseAt_.reset();
        } else if (frames_ % kPressEvery == 0) {
            pressWayOn();
        }
        frame();
    }
    // Plays until `done` holds; false when `frames` ran out first.
    bool playUntil(const std::function<bool()>& done, long long frames) {
        for (long long i = 0; i < frames; ++i) {
            if (done()) return true;
            play();
        }
        return done();
    }
    void wait(long long frames) {
        for (long long i = 0; i < frames; ++i) frame();
    }
    // The phone pauses the game (which saves it); the records as the next start finds them.
    std::map<std::string, std::string> saved() {
        engine_->input().pushApp(eng::AppEvent::Pause);
        frame();
        std::map<std::string, std::string> records;
        for (const char* key : {"Player", "Guide", "Skin", "Fans", "name"})
            if (engine_->prefs().hasKey(key)) records[key] = engine_->prefs().getString(key);
        return records;
    }

    // Presses `exit` of the popup on top, when a press there reaches it; false otherwise.
    bool pressExit(std::string_view exit) {
        const BaseUI* top = topPopup();
        const eng::GameObject* panel = top ? top->panel.get() : nullptr;
        const eng::GameObject* b = panel ? panel->find(exit) : nullptr;
        if (!b || !reachable(*b)) return false;
        press(eng::RectTransform::rectOf(*b).center());
        play();
        return true;
    }
    // Taps the playfield every `every` frames for `frames` frames, whatever the screen shows.
    void tapDuel(int every, long long frames) {
        for (long long i = 0; i < frames; ++i) {
            if (i % every == 0) engine_->input().pushPointer(eng::PointerEvent::Kind::Down, kDuel);
            if (i % every == 1) engine_->input().pushPointer(eng::PointerEvent::Kind::Up, kDuel);
            frame();
        }
    }

    // What the screen offers to press that leads on, described; empty when nothing does.
    std::string wayOn() const {
        if (const CtrGuide* g = CtrGuide::Up())
            for (auto p : {CtrGuide::Main, CtrGuide::Right, CtrGuide::Star})
                if (const eng::GameObject* target = g->AimOf(p))
                    if (reaches(CtrGuide::TipOf(*pointerOf(*g, p)), *target)) return "pointer on " + target->path();
        if (const eng::GameObject* close = adClose()) return "the advertisement's " + close->path();
        if (const eng::GameObject* exit = popupExit()) return "way out " + exit->path();
        if (const eng::GameObject* field = nameField()) return "name field " + field->path();
        return {};
    }
    std::string screen() const {
        std::string s = "step " + std::to_string(step()) + ", clock " + std::to_string(clock()) + ", popups [";
        if (MgrUI::exists())
            for (const auto& w : MgrUI::instance()->listCurPopup)
                if (const BaseUI* p = w.get()) s += p->popupName() + " ";
        s += "], curtain ";
        s += curtainDown() ? "down" : "up";
        const eng::GameObject* top = engine_->find("UIRoot/Panel/Top");
        s += top && top->activeInHierarchy() ? ", HUD shown" : ", HUD hidden";
        if (const CtrGuide* g = CtrGuide::Up())
            for (auto p : {CtrGuide::Main, CtrGuide::Right, CtrGuide::Star})
                if (const eng::GameObject* target = g->AimOf(p)) {
                    const eng::Graphic* under = eng::EventSystem::widgetAt(CtrGuide::TipOf(*pointerOf(*g, p)));
                    s += ", a pointer on " + target->path() + " over " +
                         (under ? under->gameObject()->path() : "nothing");
                }
        return s;
    }

private:
    static const eng::GameObject* pointerOf(const CtrGuide& g, CtrGuide::Pointer p) {
        const std::array<const eng::Weak<eng::GameObject>*, 3> all{&g.point, &g.point_right, &g.point_premiums};
        return all[static_cast<size_t>(p)]->get();
    }
    // A press at `p` reaches `target`: a widget's button, or the world behind the tap area.
    static bool reaches(eng::Vec2 p, const eng::GameObject& target) {
        eng::Graphic* top = eng::EventSystem::widgetAt(p);
        if (!target.getComponent<eng::RectTransform>()) return top && top->gameObject()->path() == kTapArea;
        const eng::Selectable* s = eng::EventSystem::selectableOver(top);
        return s && s->gameObject() == &target && s->interactable();
    }
    static bool reachable(const eng::GameObject& target) {
        return target.activeInHierarchy() && reaches(eng::RectTransform::rectOf(target).center(), target);
    }
    // An advertisement over the game is left by its close button.
    const eng::GameObject* adClose() const {
        const eng::GameObject* close = engine_->find("AdOverlay/Close");
        return close && reachable(*close) ? close : nullptr;
    }
    static const BaseUI* topPopup() {
        if (!MgrUI::exists() || MgrUI::instance()->listCurPopup.empty()) return nullptr;
        return MgrUI::instance()->listCurPopup.back().get();
    }
    static const eng::GameObject* popupExit() {
        const BaseUI* top = topPopup();
        const eng::GameObject* panel = top ? top->panel.get() : nullptr;
        if (!panel) return nullptr;
        for (std::string_view exit : kExits)
            if (const eng::GameObject* b = panel->find(exit); b && reachable(*b)) return b;
        return nullptr;
    }
    static const eng::GameObject* nameField() {
        const BaseUI* top = topPopup();
        const eng::GameObject* panel = top ? top->panel.get() : nullptr;
        const eng::GameObject* field = panel ? panel->find(kNameField) : nullptr;
        if (!field || !field->activeInHierarchy()) return nullptr;
        const eng::Vec2 c = eng::RectTransform::rectOf(*field).center();
        const eng::Graphic* g = eng::EventSystem::widgetAt(c);
        return g && g->gameObject() == field ? field : nullptr;
    }
    bool curtainDown() const {
        const LoadingPanel* curtain = MgrUI::exists() ? MgrUI::instance()->loading.get() : nullptr;
        return curtain && curtain->gameObject()->activeInHierarchy();
    }

    void press(eng::Vec2 p) {
        engine_->input().pushPointer(eng::PointerEvent::Kind::Down, p);
        releaseAt_ = p;
    }
    void pressWayOn() {
        if (const eng::GameObject* close = adClose()) return press(eng::RectTransform::rectOf(*close).center());
        if (const CtrGuide* g = CtrGuide::Up())
            for (auto p : {CtrGuide::Main, CtrGuide::Right, CtrGuide::Star})
                if (g->AimOf(p)) return press(CtrGuide::TipOf(*pointerOf(*g, p)));
        if (const eng::GameObject* exit = popupExit()) return press(eng::RectTransform::rectOf(*exit).center());
        if (const eng::GameObject* field = nameField()) return typeName(*field);
        if (topPopup()) return;
        // A full level bar: its reward is taken, as the game invites.
        const eng::GameObject* bar = engine_->find("UIRoot/Panel/Top/fillBg");
        const eng::GameObject* levelUp = engine_->find("UIRoot/Panel/Top/LevelUp_Btn");
        if (bar && !bar->activeInHierarchy() && levelUp && reachable(*levelUp))
            return press(eng::RectTransform::rectOf(*levelUp).center());
        press(kDuel);
    }
    // Focuses the field, types a name and ends the edit, as the driver's "type" does.
    void typeName(const eng::GameObject& field) {
        const eng::Vec2 c = eng::RectTransform::rectOf(field).center();
        engine_->input().pushPointer(eng::PointerEvent::Kind::Down, c);
        frame();
        auto& input = engine_->input();
        input.pushText(eng::TextEvent::Kind::Type, "Walker");
        input.pushText(eng::TextEvent::Kind::Enter);
        releaseAt_ = c;
    }
    // A stopped clock must leave a way on; one frame of change is allowed, and
    // the curtain's own length, since it lifts by itself on real time.
    void watch() {
        if (clock() != 0 || !wayOn().empty()) {
            blind_ = 0;
            return;
        }
        const int allowed = curtainDown() ? kCurtainFrames : 1;
        if (++blind_ > allowed && stall_.empty()) stall_ = "frame " + std::to_string(frames_) + ": " + screen();
    }

    std::unique_ptr<eng::Engine> engine_;
    bool booted_ = false;
    long long frames_ = 0;
    int blind_ = 0;
    std::optional<eng::Vec2> releaseAt_;
    std::string stall_;
};

}  // namespace guide
