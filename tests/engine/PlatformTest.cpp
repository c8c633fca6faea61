/*
 * Drives ads, analytics and the UI-thread queue mostly through a real Engine that the tests tick
 * by hand, one sixtieth of a second at a time. Ad calls are posted to the UI thread, their
 * callbacks arrive during later ticks, and a listener writes each one into a record that the test
 * compares with an expected list. Ads and Analytics are reached through singletons, so a test
 * builds its Engine before touching them and gets fresh state from it. The analytics tests end the
 * Engine's scope before they read its output file. Allocation counts are taken only after the
 * history has been filled.
 */
#define ALLOC_COUNTER_READ_ONLY
#include "bench/AllocCounter.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/UiThread.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace eng;
using namespace eng::platform;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr const char* kUnit = "unitReward";

// Everything a listener heard, with the frame it came on, and whether any of it
// ran off the UI thread.
struct Heard {
    // calls[i] came on frame frames[i]; note() is the one place that appends, so the two stay the
    // same length.
    std::vector<std::string> calls;
    std::vector<int64_t> frames;
    // The two counters ask different questions: this one trusts Ads to say what the UI thread is,
    // the next compares real thread ids. When the ads' work is set to run on the main thread, this
    // one must stay 0 while the other counts every call.
    int offUiThread = 0;
    int onMainThread = 0;
    std::string wrapper;
    std::thread::id ticking = std::this_thread::get_id();  // made where the engine ticks

    // Takes no lock, although it may run on another thread. The tests read these fields between
    // ticks, so they rely on a callback having finished by the time tick() returns.
    void note(Engine& e, std::string what) {
        if (!Ads::instance().isUiThread()) ++offUiThread;
        if (std::this_thread::get_id() == ticking) ++onMainThread;
        calls.push_back(std::move(what));
        frames.push_back(e.time().frameCount());
    }
};

// The callbacks hold references to the engine and the record, so both must outlive the last
// callback.
AdLoadCallbacks loadListener(Engine& e, Heard& h) {
    AdLoadCallbacks cb;
    cb.onAdLoaded = [&e, &h](const std::string&, const std::string& w) {
        // Kept so that a test can later show this very ad by its wrapper, or check that a second
        // load gave the same one.
        h.wrapper = w;
        h.note(e, "loaded");
    };
    cb.onAdError = [&e, &h](const std::string&, int code, const std::string&) {
        h.note(e, "error " + std::to_string(code));
    };
    return cb;
}

AdShowCallbacks showListener(Engine& e, Heard& h) {
    AdShowCallbacks cb;
    cb.onAdShowFailed = [&e, &h](const std::string&, int code, const std::string&) {
        h.note(e, "failed " + std::to_string(code));
    };
    cb.onAdImpression = [&e, &h](const std::string&, const std::string&) { h.note(e, "impression"); };
    cb.onAdClicked = [&e, &h](const std::string&, const std::string&) { h.note(e, "clicked"); };
    cb.onAdRewarded = [&e, &h](const std::string&, const std::string&) { h.note(e, "rewarded"); };
    // The reward flag becomes part of the text, so a list ending in "closed" also says that no
    // reward came with the close.
    cb.onAdClosed = [&e, &h](const std::string&, const std::string&, bool rewarded) {
        h.note(e, rewarded ? "closed rewarded" : "closed");
    };
    return cb;
}

void frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.tick(kStep);
}

// Loads the unit, waits, then shows it; `pressAt` > 0 presses close that many
// frames after the impression. Runs until the ad is over.
Heard loadAndShow(Engine& e, AdPolicy policy, int pressAt = 0) {
    // Callbacks write into this local by reference, so the loop below must run past the last of
    // them before it is returned.
    Heard h;
    Ads& ads = Ads::instance();
    ads.setPolicy(policy);
    ads.loadRewarded(kUnit, loadListener(e, h));
    frames(e, 60);
    // The lambda refers to locals of this function; that holds because the ticks below run it
    // before the function returns.
    ads.runOnUiThread([&] { ads.showRewarded(kUnit, "PopWin", "BossScene", showListener(e, h)); });
    int sinceImpression = -1;
    // 600 ticks are 10 seconds, enough for the whole countdown and the close after it.
    for (int i = 0; i < 600; ++i) {
        e.tick(kStep);
        if (sinceImpression < 0 && !h.calls.empty() && h.calls.back() == "impression") sinceImpression = 0;
        // The pass that sees the impression already counts as 1. With pressAt 30 the close is
        // pressed 29 ticks after that pass, and with pressAt 0 the count never matches, so nothing
        // is pressed.
        if (sinceImpression >= 0 && ++sinceImpression == pressAt) ads.pressClose();
    }
    return h;
}

struct PolicyCase {
    AdPolicy policy;
    int pressAt;
    std::vector<std::string> heard;
};

// The two presses at 30 come about half a second into the ad: Always then closes without a reward,
// while Watch plays on and rewards. Fail loads normally and fails only at the show, whereas Never
// and NoFill already fail the load, so their show finds no ad and fails with a code of its own.
TEST(Ads, EachPolicyGivesItsCallbacksInOrderOnTheUiThread) {
    const std::vector<PolicyCase> cases = {
        {AdPolicy::Always, 0, {"loaded", "impression", "rewarded", "closed rewarded"}},
        {AdPolicy::Always, 30, {"loaded", "impression", "closed"}},
        {AdPolicy::Watch, 30, {"loaded", "impression", "rewarded", "closed rewarded"}},
        {AdPolicy::Skip, 0, {"loaded", "impression", "closed"}},
        {AdPolicy::Fail, 0, {"loaded", "failed 500"}},
        {AdPolicy::Never, 0, {"error 204", "failed 301"}},
        {AdPolicy::NoFill, 0, {"error 204", "failed 301"}},
    };
    for (const auto& c : cases) {
        // A new Engine for each case keeps an ad loaded under one policy from being shown under
        // the next.
        Engine engine;
        Heard h = loadAndShow(engine, c.policy, c.pressAt);
        EXPECT_EQ(h.calls, c.heard) << adPolicyName(c.policy) << " press " << c.pressAt;
        EXPECT_EQ(h.offUiThread, 0) << adPolicyName(c.policy);
        EXPECT_FALSE(Ads::instance().showing());
    }
}

// Work done on the main thread (the simulator's choice) is heard in the same order, on the same
// frames, and still counts as the UI thread's.
TEST(Ads, WorkOnTheMainThreadLandsOnTheFramesTheThreadGivesIt) {
    for (AdPolicy policy : {AdPolicy::Always, AdPolicy::Fail, AdPolicy::NoFill}) {
        // Indexed by the flag itself: 0 is the run on the worker thread, 1 the run on the main
        // thread.
        Heard heard[2];
        for (bool mainThread : {false, true}) {
            EngineConfig config;
            config.adsWorkOnMainThread = mainThread;
            Engine engine(config);
            heard[mainThread] = loadAndShow(engine, policy);
        }
        EXPECT_EQ(heard[1].calls, heard[0].calls) << adPolicyName(policy);
        EXPECT_EQ(heard[1].frames, heard[0].frames) << adPolicyName(policy);
        EXPECT_EQ(heard[1].offUiThread, 0) << adPolicyName(policy);
        // Proves that the two runs really took different threads; otherwise the equal lists above
        // would show nothing.
        EXPECT_EQ(heard[0].onMainThread, 0) << adPolicyName(policy);
        EXPECT_EQ(heard[1].onMainThread, static_cast<int>(heard[1].calls.size())) << adPolicyName(policy);
    }
}

TEST(Ads, TimingIsCountedInFramesSoRunsRepeat) {
    std::vector<int64_t> first;
    for (int run = 0; run < 3; ++run) {
        Engine engine;
        Heard h = loadAndShow(engine, AdPolicy::Always);
        // Stops the test here if a callback is missing, since the last check indexes into the
        // list.
        ASSERT_EQ(h.calls.size(), 4u);
        if (run == 0) first = h.frames;
        EXPECT_EQ(h.frames, first) << "run " << run;
    }
    // The countdown runs for its whole length.
    EXPECT_GE(first[2] - first[1], static_cast<int64_t>(Ads::kRewardedSeconds / kStep) - 1);
}

TEST(Ads, CountdownRunsOnRealTimeWhileTheGameClockIsStopped) {
    Engine engine;
    // Scale 0 stops scaled time while the ticks keep their length, so a countdown on scaled time
    // would never reach the reward.
    engine.time().setTimeScale(0);  // a popup is open
    Heard h = loadAndShow(engine, AdPolicy::Always);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"loaded", "impression", "rewarded", "closed rewarded"}));
}

TEST(Ads, OverlayIsOnScreenWhileTheAdShowsAndItsButtonsWork) {
    Engine engine;
    Ads& ads = Ads::instance();
    Heard h;
    ads.loadRewarded(kUnit);
    frames(engine, 60);
    ads.runOnUiThread([&] { ads.showRewarded(kUnit, "PopWin", "BossScene", showListener(engine, h)); });
    // Three ticks let the posted show run and the overlay be built before it is looked up.
    frames(engine, 3);
    GameObject* overlay = engine.find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    auto countdown = [&] { return overlay->find("Countdown")->getComponent<Text>()->text(); };
    EXPECT_EQ(countdown(), "5");
    // Sixty ticks are one second, so the label moves on by one.
    frames(engine, 60);
    EXPECT_EQ(countdown(), "4");
    ASSERT_NE(overlay->getComponent<Canvas>(), nullptr);
    EXPECT_NE(overlay->find("Backdrop")->getComponent<Image>(), nullptr);

    // Invokes the handlers directly, so this checks what the buttons do but not whether a pointer
    // can reach them; the next test does that.
    overlay->find("Ad")->getComponent<Button>()->onClick().invoke();
    overlay->find("Close")->getComponent<Button>()->onClick().invoke();
    frames(engine, 3);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"impression", "clicked", "closed"}));
    // Looked up by name again, because the pointer taken above must not be used once the overlay
    // is gone.
    EXPECT_EQ(engine.find("AdOverlay"), nullptr);
    EXPECT_FALSE(ads.showing());
}

TEST(Ads, ThePointerReachesTheOverlaysCloseButtonAndNothingOfTheGameBelow) {
    Engine engine;
    // Taps here go through pointer input rather than direct onClick calls, so the scene gets an
    // EventSystem.
    engine.createObject("EventSystem")->addComponent<EventSystem>();
    // A game button under the whole screen.
    GameObject* ui = engine.createObject("UIRoot");
    ui->addComponent<Canvas>();
    GameObject* under = engine.createObject("Under", ui);
    auto* rt = under->addComponent<RectTransform>();
    // Anchors in opposite corners with no extra size stretch the rect over its whole parent, so a
    // tap the overlay lets through would hit this button.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    under->addComponent<Image>();
    int gameClicks = 0;
    under->addComponent<Button>()->onClick().addListener([&] { ++gameClicks; });

    Ads& ads = Ads::instance();
    Heard h;
    ads.loadRewarded(kUnit);
    frames(engine, 60);
    ads.runOnUiThread([&] { ads.showRewarded(kUnit, "PopWin", "BossScene", showListener(engine, h)); });
    frames(engine, 3);
    // Down and up go in on separate ticks, so press and release are seen on two different frames.
    auto tap = [&](Vec2 at) {
        engine.input().pushPointer(PointerEvent::Kind::Down, at);
        engine.tick(kStep);
        engine.input().pushPointer(PointerEvent::Kind::Up, at);
        engine.tick(kStep);
    };
    tap({20, 1300});  // the backdrop, bottom-left
    ASSERT_TRUE(ads.showing());
    // Read from the live layout while the overlay exists, so the tap below hits the middle of the
    // button wherever it is placed.
    Rect close = RectTransform::rectOf(*engine.find("AdOverlay/Close"));
    tap({close.x + close.width / 2, close.y + close.height / 2});
    frames(engine, 3);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"impression", "closed"}));
    EXPECT_EQ(gameClicks, 0);
    // The same point as the first tap: the game button hears it now, so the zero above was due to
    // the overlay and not to a tap that missed.
    tap({20, 1300});
    EXPECT_EQ(gameClicks, 1);  // the overlay is gone
}

TEST(Ads, ALoadedAdIsSpentByItsShowAndAnsweredAtOnceWhileLoaded) {
    Engine engine;
    Ads& ads = Ads::instance();
    Heard h;
    ads.loadRewarded(kUnit, loadListener(engine, h));
    frames(engine, 60);
    std::string first = h.wrapper;
    // Two frames are enough this time, against the 60 allowed for the first load, because the ad
    // is already there.
    ads.loadRewarded(kUnit, loadListener(engine, h));  // already loaded: same ad
    frames(engine, 2);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"loaded", "loaded"}));
    EXPECT_EQ(h.wrapper, first);

    // Each flag starts at the opposite of what is expected, so the checks fail if the posted work
    // never runs.
    bool readyBefore = false, wrapperBefore = false, readyAfter = true;
    // All four calls share one piece of UI-thread work with no tick between them. The ad must
    // therefore be spent by the show call itself, not by the impression or the close.
    ads.runOnUiThread([&] {
        readyBefore = ads.isRewardedReady(kUnit, "loop", "loop");
        wrapperBefore = ads.isWrapperReady(first);
        ads.showByWrapper(first, {"PopWin", "BossScene"}, showListener(engine, h));
        readyAfter = ads.isRewardedReady(kUnit, "loop", "loop");
    });
    frames(engine, 2);
    EXPECT_TRUE(readyBefore);
    EXPECT_TRUE(wrapperBefore);
    EXPECT_FALSE(readyAfter);
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(ads.offThreadCalls(), 0);
}

TEST(Ads, QueriesOffTheUiThreadAreCountedAsMisuse) {
    Engine engine;
    Ads& ads = Ads::instance();
    EXPECT_FALSE(ads.isRewardedReady(kUnit, "loop", "loop"));
    EXPECT_EQ(ads.offThreadCalls(), 1);
}

TEST(Ads, FlakyFillFollowsTheSeed) {
    auto outcomes = [](uint32_t seed) {
        EngineConfig config;
        config.seed = seed;
        Engine engine(config);
        Ads& ads = Ads::instance();
        ads.setPolicy(AdPolicy::Flaky);
        Heard h;
        // Each round loads a new unit, since a unit already loaded would be answered with the same
        // ad instead of a new draw. The 40 frames let the answer arrive before the next load, and
        // before the record goes out of scope.
        for (int i = 0; i < 30; ++i) {
            ads.loadInterstitial("unit" + std::to_string(i), loadListener(engine, h));
            frames(engine, 40);
        }
        return h.calls;
    };
    // The same seed must give the same 30 answers. Both kinds must occur among them, or a policy
    // with a fixed answer would pass too.
    auto a = outcomes(7);
    EXPECT_EQ(a, outcomes(7));
    EXPECT_NE(std::count(a.begin(), a.end(), "loaded"), 0);
    EXPECT_NE(std::count(a.begin(), a.end(), "error 204"), 0);
}

TEST(Ads, NoFillDropsWhatIsLoaded) {
    Engine engine;
    Ads& ads = Ads::instance();
    ads.loadRewarded(kUnit);
    frames(engine, 60);
    ads.setPolicy(AdPolicy::NoFill);
    // Starts true, so the check fails if the query never ran.
    bool ready = true;
    ads.runOnUiThread([&] { ready = ads.isRewardedReady(kUnit, "loop", "loop"); });
    frames(engine, 2);
    EXPECT_FALSE(ready);
}

TEST(Ads, ReportsAreRecorded) {
    Engine engine;
    Ads& ads = Ads::instance();
    ads.levelStart("3");
    ads.levelEnd("3", true);
    ads.showRewardedBadge("PopDied", "BossScene");
    ads.requestStoragePermission();
    auto levels = ads.levelReports();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_TRUE(levels[0].start);
    EXPECT_EQ(levels[1].level, "3");
    EXPECT_TRUE(levels[1].success);
    ASSERT_EQ(ads.badgeViews().size(), 1u);
    EXPECT_EQ(ads.badgeViews()[0].subPortal, "BossScene");
    EXPECT_EQ(ads.storagePermissionRequests(), 1);
}

TEST(AdPolicy, NamesRoundTrip) {
    for (auto p : {AdPolicy::Always, AdPolicy::Never, AdPolicy::Flaky, AdPolicy::Watch, AdPolicy::Skip,
                   AdPolicy::NoFill, AdPolicy::Fail})
        EXPECT_EQ(parseAdPolicy(adPolicyName(p)), p);
    EXPECT_FALSE(parseAdPolicy("sometimes"));
}

TEST(UiThread, WorkRunsOnTheWorkerOnlyWhenHandedOver) {
    UiThread ui;
    // Atomic because the worker changes it while this thread reads it. The plain thread id is read
    // only after drain(), which must have finished the work by then.
    std::atomic<int> ran{0};
    std::thread::id where;
    ui.post([&] {
        where = std::this_thread::get_id();
        ++ran;
        ui.post([&] { ++ran; });  // queued by queued work: same hand-over
    });
    // Gives the worker time to start too early; the zero below then shows that posting alone runs
    // nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran.load(), 0);
    ui.drain();
    EXPECT_EQ(ran.load(), 2);
    EXPECT_NE(where, std::this_thread::get_id());
    // Locals are destroyed in reverse order, the counter before the queue, so no work that refers
    // to it may be left behind.
    EXPECT_FALSE(ui.hasQueued());
}

TEST(Analytics, EachEventIsOneJsonLineWithItsParametersInOrder) {
    ScratchDir scratch("slap-platform");
    const auto& dir = scratch.path();
    {
        Engine engine;
        Analytics& a = Analytics::instance();
        a.setFolder(dir.string());
        AnalyticsParams p;
        // Setting "zeta" again changes its value but keeps its first place, so three items remain
        // and the line below starts with zeta 2.
        p.set("zeta", 1).set("alpha", true).set("mid", "text").set("zeta", 2);  // replaced in place
        a.logEvent("First", p);
        a.logEvent("Second", AnalyticsParams{});
        ASSERT_EQ(a.events().size(), 2u);
        EXPECT_EQ(a.events()[0].params.items().size(), 3u);
    }
    std::ifstream in(dir / Analytics::kFileName);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"event":"First","params":{"zeta":2,"alpha":true,"mid":"text"}})");
    EXPECT_EQ(lines[1], R"({"event":"Second","params":{}})");
    for (auto& l : lines) EXPECT_TRUE(nlohmann::json::accept(l)) << l;
}

TEST(Analytics, AFileGrownPastItsBoundIsPutAsideAndTheNewestEventsKept) {
    ScratchDir scratch("slap-platform");
    const auto& dir = scratch.path();
    // The old file holds 1990 characters and a newline, 1991 bytes. The first event's line takes
    // 34, which makes 2025, so the very first event must already move the file aside. The 500
    // events come to almost 18 KB, so this happens several times and only the last two files
    // remain.
    constexpr size_t kBound = 2000;
    // A file left by an earlier run counts towards the bound.
    std::ofstream(dir / Analytics::kFileName) << std::string(kBound - 10, 'x') << "\n";
    {
        Engine engine;
        Analytics& a = Analytics::instance();
        a.setFileBound(kBound);
        a.setFolder(dir.string());
        for (int i = 0; i < 500; ++i) a.logEvent("Tick", AnalyticsParams{}.set("n", i));
    }
    auto lines = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> all;
        for (std::string l; std::getline(in, l);) all.push_back(l);
        return all;
    };
    for (const char* name : {Analytics::kFileName, Analytics::kOldFileName}) {
        SCOPED_TRACE(name);
        EXPECT_LE(std::filesystem::file_size(dir / name), kBound);
        EXPECT_FALSE(lines(dir / name).empty());
    }
    auto newest = lines(dir / Analytics::kFileName);
    EXPECT_EQ(newest.back(), R"({"event":"Tick","params":{"n":499}})");
    // Nothing between the two files is lost.
    auto older = lines(dir / Analytics::kOldFileName);
    EXPECT_EQ(nlohmann::json::parse(older.back())["params"]["n"].get<int>() + 1,
              nlohmann::json::parse(newest.front())["params"]["n"].get<int>());
}

// The line is written by hand; it must match what the JSON library makes of the
// same event, escapes and broken UTF-8 included.
TEST(Analytics, LinesMatchTheJsonLibraryForAwkwardTexts) {
    // The texts with control bytes are built with an explicit length, as a plain literal would end
    // at its first zero byte. "broken \xc3 here" has a UTF-8 lead byte with no continuation after
    // it.
    const std::string texts[] = {
        "", "plain", "quote\" back\\slash", "\b\f\n\r\t", std::string("\x01\x1f\x7f", 3), std::string(1, '\0'),
        "caf\xc3\xa9 \xe6\xb8\xb8", "broken \xc3 here", "\xff\xfe", "slash / stays",
    };
    for (const auto& text : texts) {
        AnalyticsEvent event{"Ev\n\"", {}};
        event.params.set("min", INT64_MIN).set("max", INT64_MAX).set("neg", -7).set("no", false).set("t", text);
        // The ordered variant keeps keys as inserted; the plain one sorts them, and the comparison
        // would fail on order alone.
        nlohmann::ordered_json j;
        j["event"] = std::string(event.name);
        j["params"] = event.params.toJson();
        // The replace handler puts U+FFFD where the UTF-8 is broken; by default the library throws
        // on such text.
        EXPECT_EQ(Analytics::line(event), j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << text;
    }
}

TEST(Analytics, AFullHistoryDropsTheOldestAndKeepsOrder) {
    AnalyticsHistory history(3);
    const char* names[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        AnalyticsEvent& e = history.push();
        e.name = names[i];
        // Cleared first, so the test does not depend on push() handing back an empty event.
        e.params.clear();
        e.params.set("i", i);
        // With room for three, the sizes run 1, 2, 3, 3, 3. After the fifth push A and B are gone,
        // and index 0 is the oldest left, C.
        ASSERT_EQ(history.size(), static_cast<size_t>(std::min(i + 1, 3)));
        EXPECT_EQ(history.back().name, names[i]);
    }
    EXPECT_EQ(history.front().name, "C");
    EXPECT_EQ(history[1].name, "D");
    EXPECT_EQ(history[2].params.toJson().dump(), R"({"i":4})");
}

TEST(Analytics, TextValuesReplaceOtherKindsUnderTheSameKey) {
    AnalyticsParams p;
    // In C++ a string literal converts to bool more readily than to std::string, so this also
    // catches a set() that would store "now text" as true.
    p.set("k", 3).set("k", "now text").set("j", true).set("k", std::string("again"));
    EXPECT_EQ(p.toJson().dump(), R"({"k":"again","j":true})");
    p.clear();
    p.set("k", false);
    EXPECT_EQ(p.toJson().dump(), R"({"k":false})");
}

TEST(Analytics, AnEventOnceTheHistoryIsFullAllocatesNothing) {
    ScratchDir scratch("slap-platform");
    const auto& dir = scratch.path();
    {
        Engine engine;
        Analytics& a = Analytics::instance();
        a.setFolder(dir.string());
        AnalyticsParams p;
        auto log = [&](int i) {
            p.clear();
            // The stage always has five digits and the text never changes, so later events need no
            // more room than earlier ones.
            p.set("stage", 10000 + i % 10000).set("premiumsType", "a text past the small-string room").set("WatchAD", i % 2 == 0);
            a.logEvent("PreminusNotClick", p);
        };
        // One round more than the history holds, so it is full and has dropped an event once
        // before counting starts.
        for (size_t i = 0; i <= Analytics::kMaxKept; ++i) log(static_cast<int>(i));
        const long long before = allocationCount();
        log(3);
        log(4);
        EXPECT_EQ(allocationCount() - before, 0);
        EXPECT_EQ(a.events().size(), Analytics::kMaxKept);
        EXPECT_EQ(a.events().back().params.toJson().dump(),
                  R"({"stage":10004,"premiumsType":"a text past the small-string room","WatchAD":true})");
    }
}

TEST(Analytics, InitialisationCompletesOnTheNextFrame) {
    Engine engine;
    Analytics& a = Analytics::instance();
    int done = 0;
    a.initialize([&] { ++done; });
    EXPECT_FALSE(a.isInitialized());
    // Still zero here: the callback must not run from inside initialize(), only from the tick.
    EXPECT_EQ(done, 0);
    engine.tick(kStep);
    EXPECT_TRUE(a.isInitialized());
    EXPECT_EQ(done, 1);
}

TEST(Analytics, AFreshEngineStartsAFreshLibrary) {
    {
        Engine engine;
        Analytics::instance().logEvent("Old", {});
    }
    Engine engine;
    EXPECT_TRUE(Analytics::instance().events().empty());
}

}  // namespace
