#pragma once
#include "game/core/SingleMono.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string_view>

namespace eng {
class Animator;
class Button;
}  // namespace eng

class CtrPlayerNew;

// The duel controller: sets up the desk, the tap area, the player's fighter
// and the enemy manager, ticks the player's state machine every frame, turns
// taps into faster exchanges and keeps the boss-fight bookkeeping.
class GameCtr : public SingleMono<GameCtr> {
public:
    // Animation parameters both fighters' controllers share.
    static constexpr std::string_view att = "att";
    static constexpr std::string_view KO = "KO";
    static constexpr std::string_view hurt = "hurt";
    static constexpr std::string_view hurtQuick = "hurtQuick";
    static constexpr std::string_view die = "die";
    static constexpr std::string_view died = "died";
    static constexpr std::string_view died_boss = "Boss_died";
    static constexpr std::string_view idel = "idel";
    static constexpr std::string_view ready = "ready";
    static constexpr std::string_view win = "win";

    // How fast both fighters animate after a tap.
    static constexpr float kTapSpeed = 3;

    eng::Weak<eng::Animator> desk;
    eng::Weak<eng::Button> ClickBtn;
    eng::Weak<CtrPlayerNew> player;
    // The duel's own set-up flag, apart from the manager base's.
    bool inited = false;
    // Set by a tap; marks the next hit as tap-accelerated. Cleared by the enemy's hurt action.
    bool Click = false;

    // The tutorial holds the duel until its upgrade is bought: before that
    // every slap is started by a tap, and none comes behind the upgrade mask.
    static bool GuideHolds();

    void Init(std::function<void()> initComplete) override;
    void DoUpdate() override;

    // The tap on the playfield.
    void OnBtnClick();
    void ShowDeskShake();
    // A boss fight begins: the tap counter restarts and the player is healed.
    void EnterBoss();
    // A boss fight ends; only a win is reported.
    void ExitBoss(bool win);

private:
    // The player's record tells the duel what changed through the hub.
    void followPlayerRecord();
    void recoverPlayerHp();
    void renamePlayer();
    void bossBeaten();
};
