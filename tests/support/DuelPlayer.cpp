#include "tests/support/DuelPlayer.h"

#include "game/boot/GameBoot.h"
#include "game/duel/MgrEnemy.h"
#include "game/duel/MgrMoveText.h"
#include "game/ui/BaseUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/MgrUI.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <string_view>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr long long kMinWarmUp = 600;
// The ways out of a popup, tried in this order under its panel.
constexpr std::array<std::string_view, 3> kExits{"Bg/ExitBtn", "Bg/LoseBtn", "BG/Back"};
// A lost boss is fought again after up to a minute of ordinary opponents (kills and coins).
constexpr long long kBossEvery = 3600;
// Lost bosses fought again before the warm-up ends: the pools of floating numbers
// and opponents reach their largest in the ordinary fights between.
constexpr long long kWarmUpBosses = 2;
// Floating numbers each pool holds after the warm-up (the tapping duel reaches four)
// and the frames one takes to rise and go.
constexpr int kNumbersInTheAir = 6;
constexpr int kNumbersLifeFrames = 90;
// The popups of a boss fight: both must have been through their first use.
constexpr std::array<std::string_view, 2> kBossPopups{"PopWin", "PopDied"};
// Longer than any line or text value the duel writes, so their room fits what follows.
constexpr std::string_view kFiller =
    "warm-up ........................................................................................";
// As many parameters as the largest event the duel sends.
constexpr std::array<std::string_view, 8> kFillerKeys{"a", "b", "c", "d", "e", "f", "g", "h"};

}  // namespace

DuelPlayer::DuelPlayer(const std::string& contentDir, bool tap, long long tapFrames)
    : tap_(tap), tapFrames_(tapFrames > 1 ? tapFrames : 2) {
    eng::Log::setConsole(false);
    eng::EngineConfig config;
    config.contentDir = contentDir;
    config.seed = 7;
    engine_ = GameBoot::makeEngine(config);
    GameBoot::openStore(*engine_, true);
    if (!GameBoot::loadMainScene(*engine_)) eng::Log::error("DuelPlayer: no main scene");
}

DuelPlayer::~DuelPlayer() = default;

bool DuelPlayer::warmUp(long long maxFrames) {
    auto ready = [this] {
        if (frames_ < kMinWarmUp || bossesEntered_ < kWarmUpBosses || !everyModelUsed()) return false;
        for (std::string_view popup : kBossPopups)
            if (!seen_.contains(std::string(popup))) return false;
        return true;
    };
    while (!ready()) {
        if (frames_ >= maxFrames) return false;
        frame();
    }
    primeNumbers();
    pausedFrames_ = 0;
    popupsClosed_ = 0;
    bossesEntered_ = 0;
    return true;
}

// Each floating number lives 1.2 s; a pool grows when more are in the air at once
// than ever before, which in idle play may first happen an hour in.
void DuelPlayer::primeNumbers() {
    MgrMoveText* numbers = MgrMoveText::instance();
    if (!numbers) return;
    for (int i = 0; i < kNumbersInTheAir; ++i) {
        numbers->ShowPlayerText("0");
        numbers->ShowEnemyText("0");
    }
    for (int i = 0; i < kNumbersLifeFrames; ++i) frame();
}

void DuelPlayer::fillHistories() {
    eng::platform::AnalyticsParams params;
    for (std::string_view key : kFillerKeys) params.set(key, kFiller);
    auto& analytics = eng::platform::Analytics::instance();
    for (size_t i = 0; i < eng::platform::Analytics::kMaxKept; ++i) analytics.logEvent("WarmUp", params);
    for (size_t i = 0; i < 10000; ++i) eng::Log::info(kFiller);
    eng::Log::clear();
}

void DuelPlayer::frame() {
    if (tap_) {
        if (frames_ % tapFrames_ == 0) engine_->input().pushPointer(eng::PointerEvent::Kind::Down, {375, 667});
        if (frames_ % tapFrames_ == 1) engine_->input().pushPointer(eng::PointerEvent::Kind::Up, {375, 667});
    }
    answerPopup();
    engine_->tick(kStep);
    if (engine_->time().timeScale() == 0) ++pausedFrames_;
    ++frames_;
}

bool DuelPlayer::everyModelUsed() {
    const MgrEnemy* mgr = MgrEnemy::instance();
    if (!mgr) return false;
    for (const auto& [index, model] : mgr->bossModel) {
        auto used = mgr->enemyObjs_dic.find(index);
        if (used == mgr->enemyObjs_dic.end() || used->second.empty()) return false;
    }
    return true;
}

// Between the playfield taps: a press on the top popup's way out, released a frame later.
void DuelPlayer::answerPopup() {
    const long long at = frames_ % 30;
    if (at == 16 && pressing_) {
        engine_->input().pushPointer(eng::PointerEvent::Kind::Up, press_);
        pressing_ = false;
        if (pressed_.empty()) {
            ++bossesEntered_;
        } else {
            ++popupsClosed_;
            if (!seen_.contains(pressed_)) seen_.insert(pressed_);
        }
    }
    if (at != 15 || !MgrUI::exists()) return;
    if (MgrUI::instance()->listCurPopup.empty()) {
        if (frames_ % kBossEvery == 15) pressBossButton();
        return;
    }
    const BaseUI* top = MgrUI::instance()->listCurPopup.back().get();
    const eng::GameObject* panel = top ? top->panel.get() : nullptr;
    if (!panel) return;
    for (std::string_view exit : kExits)
        if (const eng::GameObject* button = panel->find(exit); button && button->activeInHierarchy()) {
            pressed_ = top->popupName();
            press(*button);
            return;
        }
}

// A boss that was lost waits for the player: the fight starts again from the HUD's button.
void DuelPlayer::pressBossButton() {
    const MainUI* hud = MainUI::instance();
    const eng::Button* button = hud ? hud->BossBtn.get() : nullptr;
    if (!button || !button->gameObject()->activeInHierarchy() || !button->interactable()) return;
    pressed_.clear();
    press(*button->gameObject());
}

void DuelPlayer::press(const eng::GameObject& button) {
    press_ = eng::RectTransform::rectOf(button).center();
    engine_->input().pushPointer(eng::PointerEvent::Kind::Down, press_);
    pressing_ = true;
}
