// The running duel, headless: game logic alone (no drawing), one 1/60 s frame
// per iteration, after a warm-up that lasts until each opponent model has
// dropped in once (the enemy pool's first uses; at least ten seconds, under
// two minutes of play here). Reports frames per second of
// logic and heap allocations per frame, counted by the replaced global
// operator new below, and the share of frames that allocate nothing (the
// rest are frames where something happens: a hit, a kill, a pickup, a first
// use of a pooled thing). "idle" lets the duel play itself; "tapping" adds a tap
// on the playfield every half second. In both the player closes each popup that
// opens (a won or lost boss, a level-up), so the duel keeps running instead of
// waiting under a popup with the clock stopped; `paused_pct` is the share of
// frames whose game clock stood still all the same.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"

#include "game/core/GameBoot.h"
#include "game/duel/MgrEnemy.h"
#include "game/ui/BaseUI.h"
#include "game/ui/MgrUI.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMinWarmUp = 600;
constexpr int kMaxWarmUp = 200000;
// The ways out of a popup, tried in this order under its panel.
constexpr std::array<std::string_view, 3> kExits{"Bg/ExitBtn", "Bg/LoseBtn", "BG/Back"};

class Duel {
public:
    explicit Duel(bool tap) {
        eng::Log::setConsole(false);
        eng::EngineConfig config;
        config.contentDir = SLAP_CONTENT_DIR;
        config.seed = 7;
        engine_ = GameBoot::makeEngine(config);
        // A player whose tutorial is over, so the duel runs on its own.
        GameBoot::openStore(*engine_, true);
        if (!GameBoot::loadMainScene(*engine_)) std::fprintf(stderr, "no main scene\n");
        for (int i = 0; i < kMaxWarmUp && (i < kMinWarmUp || !everyModelUsed()); ++i) frame(tap);
        warmUpFrames_ = frames_;
        pausedFrames_ = 0;
        popupsClosed_ = 0;
    }
    long long warmUpFrames() const { return warmUpFrames_; }
    [[gnu::noinline]] void frame(bool tap) {
        if (tap) {
            if (frames_ % 30 == 0) engine_->input().pushPointer(eng::PointerEvent::Kind::Down, {375, 667});
            if (frames_ % 30 == 1) engine_->input().pushPointer(eng::PointerEvent::Kind::Up, {375, 667});
        }
        answerPopup();
        engine_->tick(kStep);
        if (engine_->time().timeScale() == 0) ++pausedFrames_;
        ++frames_;
    }
    long long pausedFrames() const { return pausedFrames_; }
    long long popupsClosed() const { return popupsClosed_; }

private:
    static bool everyModelUsed() {
        const MgrEnemy* mgr = MgrEnemy::instance();
        if (!mgr) return false;
        for (const auto& [index, model] : mgr->bossModel) {
            auto used = mgr->enemyObjs_dic.find(index);
            if (used == mgr->enemyObjs_dic.end() || used->second.empty()) return false;
        }
        return true;
    }

    // Between the playfield taps: a press on the top popup's way out, released a frame later.
    void answerPopup() {
        const long long at = frames_ % 30;
        if (at == 16 && pressing_) {
            engine_->input().pushPointer(eng::PointerEvent::Kind::Up, press_);
            pressing_ = false;
            ++popupsClosed_;
        }
        if (at != 15 || !MgrUI::exists() || MgrUI::instance()->listCurPopup.empty()) return;
        const BaseUI* top = MgrUI::instance()->listCurPopup.back().get();
        const eng::GameObject* panel = top ? top->panel.get() : nullptr;
        if (!panel) return;
        for (std::string_view exit : kExits)
            if (const eng::GameObject* button = panel->find(exit); button && button->activeInHierarchy()) {
                press_ = eng::RectTransform::rectOf(*button).center();
                engine_->input().pushPointer(eng::PointerEvent::Kind::Down, press_);
                pressing_ = true;
                return;
            }
    }

    std::unique_ptr<eng::Engine> engine_;
    long long frames_ = 0;
    long long warmUpFrames_ = 0;
    long long pausedFrames_ = 0;
    long long popupsClosed_ = 0;
    bool pressing_ = false;
    eng::Vec2 press_{};
};

void run(benchmark::State& state, bool tap) {
    Duel duel(tap);
    const long long before = allocationCount();
    long long quietFrames = 0;
    for (auto _ : state) {
        const long long start = allocationCount();
        duel.frame(tap);
        if (allocationCount() == start) ++quietFrames;
    }
    const long long allocations = allocationCount() - before;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["frames_without_alloc_pct"] =
        100.0 * static_cast<double>(quietFrames) / static_cast<double>(state.iterations());
    state.counters["paused_pct"] =
        100.0 * static_cast<double>(duel.pausedFrames()) / static_cast<double>(state.iterations());
    state.counters["popups_closed"] = static_cast<double>(duel.popupsClosed());
    state.counters["warm_up_frames"] = static_cast<double>(duel.warmUpFrames());
}

void BM_DuelIdle(benchmark::State& state) { run(state, false); }
void BM_DuelTapping(benchmark::State& state) { run(state, true); }

BENCHMARK(BM_DuelIdle)->Iterations(36000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DuelTapping)->Iterations(36000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
