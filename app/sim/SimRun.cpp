#include "app/sim/SimRun.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/platform/Ads.h"

#include <chrono>

namespace {

HostOptions simHost(HostOptions o) {
    // The bot plays past the tutorial: it does not follow the tutorial's pointers.
    o.skipTutorial = true;
    o.loadingScene = false;
    o.adsPolicy.clear();
    // The store is a throwaway copy: saving it every half minute buys nothing.
    o.autosaveSeconds = 0;
    // Ten game-hours hand work to the advertising thread thousands of times.
    o.adsWorkOnMainThread = true;
    return o;
}

}  // namespace

SimRun::SimRun(const SimPolicy& policy, HostOptions options)
    : policy_(policy),
      host_(simHost(std::move(options))),
      touch_(host_.engine(), [this] { return step(); }),
      bot_(host_.engine(), touch_, policy_) {
    trace_.policy = policy_.name;
    // Nothing is drawn: the bones' poses would be worked out for no one.
    host_.engine().animators().setPosing(false);
}

bool SimRun::step() {
    if (host_.hasQuit()) return false;
    host_.frame(GameHost::kStep);
    if (++frames_ % kFramesPerMinute == 0) {
        const int minute = static_cast<int>(frames_ / kFramesPerMinute);
        trace_.rows.push_back(ProgressRow::read(minute));
        if (minuteDone_) minuteDone_(minute);
    }
    return !host_.hasQuit();
}

SimTrace SimRun::play(int minutes, const std::function<void(int)>& minuteDone) {
    const auto start = std::chrono::steady_clock::now();
    minuteDone_ = minuteDone;
    host_.boot();
    eng::platform::Ads::instance().setPolicy(policy_.ads);
    const long long end = minutes * kFramesPerMinute;
    while (frames_ < end && bot_.play(frames_)) {}
    host_.quit();
    trace_.playSeconds = static_cast<double>(frames_) * GameHost::kStep;
    trace_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Moves the trace out, so an object is good for one play().
    return std::move(trace_);
}
