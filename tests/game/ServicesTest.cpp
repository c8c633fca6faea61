/*
 * Drives AdMgr and AnalyticsMgr against the engine's Ads and Analytics services. The ad tests pick
 * a policy for the library, step frames so that loads, shows and closes can happen, and then
 * compare the caller's answer, the close broadcast through MgrMsg and the error-log lines. The
 * analytics tests compare the exact text of each event or count how often the library is started
 * and activated. An engine is created before a manager is used, and ad answers have to arrive on
 * the thread that ticks it.
 */
#include "game/core/MgrMsg.h"
#include "game/data/BigInt.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "game/services/AdMgr.h"
#include "game/services/AnalyticsMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using eng::platform::AdPolicy;
using eng::platform::Ads;

namespace {

// One frame at 60 per second, so 60 frames are one second of engine time and 600 are ten.
constexpr float kStep = 1.0f / 60;
// Held as strings so that the expected log lines can be joined with +.
const std::string kReward = AdMgr::REWARD_UNIT_ID;
const std::string kInter = AdMgr::INTERSTITIAL_UNIT_ID;

// The ad flows' own lines (the library's lines and others are left out).
std::vector<std::string> adLines() {
    // Taking the log also empties it, so each call returns just the lines written since the
    // previous one. The rfind at position 0 is a "starts with" test, and lines that fail the
    // filter are dropped for good.
    std::vector<std::string> out;
    for (auto& l : eng::Log::take())
        if (l.level == eng::LogLevel::Error && l.text.rfind(" -->> ", 0) == 0) out.push_back(l.text);
    return out;
}

// Base for the ad tests: it owns the engine and collects what the flows send back. Its vectors
// keep growing through a test, so a later check sees the earlier answers too.
struct AdFlow : ::testing::Test {
    eng::Engine engine;
    // Taken while the fixture is built, on the same thread that later calls tick.
    std::thread::id mainId = std::this_thread::get_id();
    std::vector<bool> answers;
    int offMain = 0;
    // One entry for each rewarded close that is broadcast, holding whether the reward was earned.
    // An ad that never reached the screen adds nothing here.
    std::vector<bool> closes;

    void SetUp() override { eng::Log::clear(); }

    // Hub handlers go with the engine that was current when they were added.
    void listen() {
        // The handler captures this fixture, and it belongs to one engine, so a test that creates
        // another engine has to call listen again.
        MgrMsg::AdRewardClose.add([this](bool s) { closes.push_back(s); });
    }

    std::function<void(bool)> reBack() {
        // A call on the wrong thread is counted rather than failed on the spot, and the test
        // checks the count afterwards. The answer is stored either way.
        return [this](bool ok) {
            if (std::this_thread::get_id() != mainId) ++offMain;
            answers.push_back(ok);
        };
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kStep);
    }

    // Init with a policy and wait until the first loads are in.
    void start(AdPolicy policy) {
        // The order matters: the handler and the policy have to be in place before Init starts the
        // first loads. The log is cleared last, so that a test's first adLines() holds nothing
        // from the preparation.
        listen();
        Ads::instance().setPolicy(policy);
        AdMgr::Instance().Init();
        frames(60);
        eng::Log::clear();
    }

    // Frames until the ad is on screen (the impression is in).
    void untilShown() {
        // The limit of 10 frames keeps an ad that never shows from hanging the test. The two extra
        // frames let the impression callback come through.
        for (int i = 0; i < 10 && !Ads::instance().showing(); ++i) frames(1);
        frames(2);
    }
};

// One row of the rewarded table: how the library behaves, whether the player closes the ad early,
// and what the caller and the close handler must each have received.
struct RewardCase {
    const char* what;
    AdPolicy policy;
    bool closeEarly;
    std::vector<bool> answers;
    std::vector<bool> closes;
};

TEST_F(AdFlow, ARewardedRequestIsAnsweredOnceOnTheMainThread) {
    // Every row expects exactly one answer, but the last two expect no close: when an ad is not
    // ready or fails to show, the caller is told false and nothing is broadcast.
    const std::vector<RewardCase> cases = {
        {"watched", AdPolicy::Always, false, {true}, {true}},
        {"closed early", AdPolicy::Always, true, {false}, {false}},
        {"skipped", AdPolicy::Skip, false, {false}, {false}},
        {"not ready", AdPolicy::Never, false, {false}, {}},
        {"show failed", AdPolicy::Fail, false, {false}, {}},
    };
    for (const auto& c : cases) {
        // While this engine lives it is the one to step, which is why the loops below call
        // fresh.tick instead of frames(), which ticks the fixture's engine.
        eng::Engine fresh;  // a clean library and manager for each case
        answers.clear();
        closes.clear();
        listen();
        Ads::instance().setPolicy(c.policy);
        AdMgr::Instance().Init();
        for (int i = 0; i < 60; ++i) fresh.tick(kStep);
        AdMgr::Instance().ShowRewarded(reBack(), AdMgr::PopLevelUp, AdMgr::MainScene);
        // Five frames get the ad on screen, so that pressing close has something to act on.
        for (int i = 0; i < 5; ++i) fresh.tick(kStep);
        if (c.closeEarly) Ads::instance().pressClose();
        // Ten seconds let a watched ad run to its end, and would also reveal a second answer to
        // the same request.
        for (int i = 0; i < 600; ++i) fresh.tick(kStep);
        EXPECT_EQ(answers, c.answers) << c.what;
        EXPECT_EQ(closes, c.closes) << c.what;
        // This counter is not reset between rows; it has to stay at zero through all of them.
        EXPECT_EQ(offMain, 0) << c.what;
        EXPECT_EQ(Ads::instance().offThreadCalls(), 0) << c.what;
    }
}

TEST_F(AdFlow, NotReadyAnswersAtOnceAndStartsALoad) {
    // No Init: nothing is loaded yet.
    AdMgr::Instance().ShowRewarded(reBack(), AdMgr::PopWin, AdMgr::BossScene);
    // The answer comes through a callback, so a few frames are stepped before it is checked.
    frames(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(adLines(), std::vector<std::string>{" -->> Reward  not Ready !!"});
    // The refused request has started a load of its own. One second is enough for it to finish,
    // which is why the ad is ready below although Init never ran.
    frames(60);
    std::vector<bool> ready;
    // Readiness is also reported by callback. The lambda refers to a local vector, so it has to
    // run before the test returns.
    AdMgr::Instance().isRewardedAdReady([&](bool r) {
        if (std::this_thread::get_id() != mainId) ++offMain;
        ready.push_back(r);
    });
    frames(3);
    EXPECT_EQ(ready, std::vector<bool>{true});
    EXPECT_EQ(offMain, 0);
}

TEST_F(AdFlow, ALateAnswerStillReachesItsOwnCaller) {
    start(AdPolicy::Always);
    // Two vectors show which caller got which answer. If the manager kept a single callback slot,
    // the second request would take over the first one's answer.
    std::vector<bool> first, second;
    AdMgr::Instance().ShowRewarded([&](bool ok) { first.push_back(ok); }, AdMgr::PopWin, AdMgr::BossScene);
    AdMgr::Instance().ShowRewarded([&](bool ok) { second.push_back(ok); }, AdMgr::PopDied, AdMgr::BossScene);
    frames(600);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{false});  // the first ad was still on screen
}

TEST_F(AdFlow, RewardedLogLines) {
    start(AdPolicy::Always);
    AdMgr::Instance().ShowRewarded(reBack(), AdMgr::PopLevelUp, AdMgr::MainScene);
    untilShown();
    Ads::instance().clickAd();
    frames(600);
    // The reward comes before the close, so the closing line can already say hasRewarded=True.
    EXPECT_EQ(adLines(), (std::vector<std::string>{
                             " -->> Rewarded onAdImpression unitId=" + kReward + " adSourceName=SlapHouseAds",
                             " -->> Rewarded onAdClicked unitId=" + kReward + " adSourceName=SlapHouseAds",
                             " -->> Rewarded onAdRewarded unitId=" + kReward + " adSourceName=SlapHouseAds",
                             " -->> Rewarded onAdClosed unitId=" + kReward +
                                 " adSourceName=SlapHouseAds hasRewarded=True",
                         }));

    // Under this policy the load still succeeds and the failure comes at the show, so a loaded
    // line is followed by error 500.
    Ads::instance().setPolicy(AdPolicy::Fail);
    AdMgr::Instance().loadRewardAd();
    frames(60);
    AdMgr::Instance().ShowRewarded(reBack(), AdMgr::PopLevelUp, AdMgr::MainScene);
    frames(5);
    EXPECT_EQ(adLines(), (std::vector<std::string>{
                             " -->> Rewarded onAdLoaded and start show unitId=" + kReward + " adWrapperId = AW3",
                             " -->> Rewarded onAdShowFailed unitId=" + kReward + " errCode=500 errMessage=show failed",
                         }));
    // True is left from the first, watched ad; false is the answer to the failed show.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AdFlow, InterstitialLogLines) {
    start(AdPolicy::Always);
    AdMgr::Instance().ShowInterstitial(AdMgr::PopLevelUp);
    frames(600);
    // An interstitial earns nothing, so there is no onAdRewarded line and the close says
    // hasRewarded=False.
    EXPECT_EQ(adLines(), (std::vector<std::string>{
                             " -->> Interstitial onAdImpression unitId=" + kInter + " adSourceName=SlapHouseAds",
                             " -->> Interstitial onAdClosed unitId=" + kInter +
                                 " adSourceName=SlapHouseAds hasRewarded=False",
                         }));
    // Spent: the next one is not ready and starts a load.
    AdMgr::Instance().ShowInterstitial(AdMgr::PopLevelUp);
    frames(3);
    EXPECT_EQ(adLines(), std::vector<std::string>{" -->> ShowInterstitial !isAdReady"});
    frames(60);
    bool ready = false;
    // This check returns its result directly, so it is posted to the library's UI thread. The flag
    // can be read only after the frames below have let the task run.
    Ads::instance().runOnUiThread([&] { ready = AdMgr::Instance().isInterstitialAdReady(AdMgr::PopLevelUp); });
    frames(2);
    EXPECT_TRUE(ready);
    // Closing an interstitial does not raise the rewarded close broadcast.
    EXPECT_TRUE(closes.empty());
}

TEST_F(AdFlow, WrapperFlowLogLines) {
    start(AdPolicy::Always);
    // Loads and shows in one request, without a separate ShowRewarded call. The ad is closed early
    // here, so no reward line appears and both the caller and the close handler get false.
    AdMgr::Instance().RewardedLoadAndShow(reBack(), AdMgr::PopWin, AdMgr::BossScene);
    untilShown();
    Ads::instance().pressClose();
    frames(5);
    EXPECT_EQ(adLines(), (std::vector<std::string>{
                             " -->> Rewarded onAdLoaded and start show unitId=" + kReward + " adWrapperId = AW2",
                             " -->> Rewarded AdWrapper onAdImpression unitId=" + kReward + " adSourceName=SlapHouseAds",
                             " -->> Rewarded AdWrapper onAdClosed unitId=" + kReward +
                                 " adSourceName=SlapHouseAds hasRewarded=False",
                         }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(closes, std::vector<bool>{false});

    // AW2 was used up by the ad above, and "nothing" names no loaded wrapper. Both calls end in a
    // not-ready line.
    AdMgr::Instance().ShowRewardedAdByWrapper("AW2", AdMgr::PopWin, AdMgr::BossScene);  // spent
    AdMgr::Instance().ShowInterstitialAdByWrapper("nothing", AdMgr::PopLevelUp);
    frames(3);
    EXPECT_EQ(adLines(), (std::vector<std::string>{" -->> Reward AdWrapper !isAdReady",
                                                   " -->> showInterstitial AdWrapper !isAdReady"}));
    EXPECT_EQ(answers, std::vector<bool>{false});  // the newest request was answered already

    AdMgr::Instance().LoadAndShowInterstitial(AdMgr::PopLevelUp);
    frames(600);
    EXPECT_EQ(adLines(), (std::vector<std::string>{
                             " -->> Interstitial onAdLoaded and start show unitId=" + kInter + " adWrapperId = AW1",
                             " -->> Interstitial AdWrapper onAdImpression unitId=" + kInter +
                                 " adSourceName=SlapHouseAds",
                             " -->> Interstitial AdWrapper onAdClosed unitId=" + kInter +
                                 " adSourceName=SlapHouseAds hasRewarded=False",
                         }));

    // With no fill the load itself fails. The waiting caller must still be answered, which adds
    // the second false.
    Ads::instance().setPolicy(AdPolicy::Never);
    AdMgr::Instance().RewardedLoadAndShow(reBack(), AdMgr::PopWin, AdMgr::BossScene);
    frames(60);
    EXPECT_EQ(adLines(), std::vector<std::string>{" -->> Rewarded onAdError unitId=" + kReward +
                                                  " errCode=204 errMessage=no fill"});
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST_F(AdFlow, InitPreparesTheLibraryAndReportsPassThrough) {
    start(AdPolicy::Always);
    Ads& ads = Ads::instance();
    EXPECT_EQ(ads.environment(), "Prod");
    EXPECT_TRUE(ads.bannerPreloaded(AdMgr::BANNER_UNIT_ID));
    bool rewarded = false, interstitial = false;
    // The library is asked on its own UI thread. The lambda writes to locals by reference, so the
    // frames below must run before they are read.
    ads.runOnUiThread([&] {
        rewarded = ads.isRewardedReady(kReward, AdMgr::LoopPortal, AdMgr::LoopPortal);
        interstitial = ads.isInterstitialReady(kInter, AdMgr::PopLevelUp);
    });
    frames(2);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(interstitial);

    AdMgr::Instance().ShowBanner();
    AdMgr::Instance().LevelStart(12);
    AdMgr::Instance().LevelEnd(12, false);
    AdMgr::Instance().RequestStoragePermission();
    frames(2);
    // A banner does not count as an ad being on screen.
    EXPECT_FALSE(ads.showing());
    auto levels = ads.levelReports();
    // Stops here on a wrong count, because the lines below index both entries. They are in call
    // order: the start first, then the end.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].level, "12");
    EXPECT_FALSE(levels[1].start);
    EXPECT_FALSE(levels[1].success);
    EXPECT_EQ(ads.storagePermissionRequests(), 1);
}

// --- analytics ---

struct AnalyticsCase {
    std::function<void(AnalyticsMgr&)> call;
    const char* line;
};

TEST(AnalyticsMgrEvents, EveryEventWithItsKeysAndValuesInOrder) {
    eng::Engine engine;
    // The value types differ between events: WatchAD is the text "True" or "False" in LevelUp but
    // a plain boolean in PreminusClick. BigInt(150000) is sent as the text "150.0", and premium
    // types 1 and 4 are sent as names. Argument order is not always key order:
    // AppEventsFansLevelUp(1, true, 2, 7) gives level 7 and stage 2.
    const std::vector<AnalyticsCase> cases = {
        {[](AnalyticsMgr& m) { m.AppEventsStage(1, 0, 0, 17, 0, BigInt(150000), 0, 0); },
         R"({"event":"Stage","params":{"stageID":1,"killcount":0,"clickCount":0,"bossClickCount":17,"collectCoinCount":0,"coin":"150.0","skinID":0,"fansCount":0}})"},
        {[](AnalyticsMgr& m) { m.AppEventsLevelUp(5, 3, 0, 0, true); },
         R"({"event":"LevelUp","params":{"Level":5,"Stage":3,"skin":0,"fansCount":0,"WatchAD":"True"}})"},
        {[](AnalyticsMgr& m) { m.AppEventsLevelUp(6, 3, 0, 0, false); },
         R"({"event":"LevelUp","params":{"Level":6,"Stage":3,"skin":0,"fansCount":0,"WatchAD":"False"}})"},
        {[](AnalyticsMgr& m) { m.AppEventsStageFail(4); }, R"({"event":"StageFail","params":{"stage":4}})"},
        {[](AnalyticsMgr& m) { m.AppEventsStageRest(4, "zuanshi"); },
         R"({"event":"StageRest","params":{"stage":4,"type":"zuanshi"}})"},
        {[](AnalyticsMgr& m) { m.AppEventsPreminus(true, 1, 2); },
         R"({"event":"PreminusClick","params":{"WatchAD":true,"premiumsType":"doubleRevnue","stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsPreminus(false, 4, 2); },
         R"({"event":"PreminusClick","params":{"WatchAD":false,"premiumsType":"Diamond","stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsPreminus(2); }, R"({"event":"PreminusNotClick","params":{"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsAttributeLevelUp(8, "CTR_DMG", 0, 2); },
         R"({"event":"AttributeLevelUp","params":{"level":8,"type":"CTR_DMG","LevelUpType":0,"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsChangeSkin(3, 2); },
         R"({"event":"ChangeSkin","params":{"Id":3,"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsGetSkin(false, 3, 2); },
         R"({"event":"GetSkin","params":{"buy":false,"Id":3,"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsOpenSkin(2); }, R"({"event":"EnterSkin","params":{"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsFansLevelUp(1, true, 2, 7); },
         R"({"event":"FansLevelUp","params":{"id":1,"level":7,"levelUp":true,"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsGetFans(false, "random", 2); },
         R"({"event":"GetFans","params":{"get":false,"id":"random","stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsEnterFans(2); }, R"({"event":"EnterFans","params":{"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsRebirth(2, 40); },
         R"({"event":"Prestige","params":{"count":2,"level":40}})"},
        {[](AnalyticsMgr& m) { m.AppEventsSkin(true, 3, false, 2); },
         R"({"event":"Skin","params":{"buy":true,"count":3,"changeSkin":false,"stage":2}})"},
        {[](AnalyticsMgr& m) { m.AppEventsFans(true, 2, false, 5, 2); },
         R"({"event":"Fans","params":{"get":true,"id":2,"levelUp":false,"levelUpCount":5,"stage":2}})"},
    };
    // A reference to the live list, so it grows with each call below.
    auto& events = eng::platform::Analytics::instance().events();
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].call(AnalyticsMgr::instance());
        // Each call must add exactly one event. Stopping on a wrong count keeps back() from being
        // compared with another row's line.
        ASSERT_EQ(events.size(), i + 1);
        EXPECT_EQ(eng::platform::Analytics::line(events.back()), cases[i].line);
    }
}

TEST(AnalyticsMgrEvents, LevelUpAlsoWritesTheLevelToTheErrorLog) {
    eng::Engine engine;
    // Drops whatever engine start-up logged, so that exactly one line can be expected.
    eng::Log::clear();
    AnalyticsMgr::instance().AppEventsLevelUp(5, 3, 0, 0, false);
    auto lines = eng::Log::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Error);
    // The text says that level 5 is entered; the number comes from the first argument, not from
    // stage 3.
    EXPECT_EQ(lines[0].text, "进入第5关");
}

TEST(AnalyticsMgrInit, OnlyTheFirstInitActs) {
    eng::Engine engine;
    auto& sdk = eng::platform::Analytics::instance();
    AnalyticsMgr::instance().Init();
    // This second call comes before any frame has passed, while the start is still under way; the
    // third comes after a frame. Neither may start or activate the library again.
    AnalyticsMgr::instance().Init();
    engine.tick(kStep);
    AnalyticsMgr::instance().Init();
    engine.tick(kStep);
    EXPECT_TRUE(AnalyticsMgr::instance().IsInit);
    EXPECT_EQ(sdk.initializeCalls(), 1);
    EXPECT_EQ(sdk.activations(), 1);
}

TEST(AnalyticsMgrInit, ALibraryAlreadyUpIsActivatedAtOnce) {
    eng::Engine engine;
    auto& sdk = eng::platform::Analytics::instance();
    // The library is started here without the manager. Init must then skip its own start and
    // activate straight away, so the activation is checked without another frame.
    sdk.initialize({});
    engine.tick(kStep);
    AnalyticsMgr::instance().Init();
    EXPECT_EQ(sdk.activations(), 1);
    EXPECT_EQ(sdk.initializeCalls(), 1);
}

}  // namespace
