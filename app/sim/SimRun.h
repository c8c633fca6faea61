#pragma once
#include "app/GameHost.h"
#include "app/driver/Touch.h"
#include "app/sim/SimBot.h"
#include "app/sim/SimPolicy.h"
#include "app/sim/SimTrace.h"

#include <functional>

// One policy playing one game, headless, as fast as the machine goes: the
// engine ticks at its fixed step with nothing drawn and nothing waited for,
// the bot plays through a Touch, and the player's standing is read at the end
// of every minute of play (the unscaled clock: popups that pause the duel
// and speed boosts that hurry it pass as they would for a person).
class SimRun {
public:
    static constexpr long long kFramesPerMinute = 3600;  // at GameHost::kStep

    SimRun(const SimPolicy& policy, HostOptions options);

    // Plays `minutes` minutes; `minuteDone` hears each one. Stops early if the game quits.
    SimTrace play(int minutes, const std::function<void(int)>& minuteDone);

private:
    bool step();

    SimPolicy policy_;
    GameHost host_;
    Touch touch_;
    SimBot bot_;
    long long frames_ = 0;
    SimTrace trace_;
    std::function<void(int)> minuteDone_;
};
