/*
 * Turns gameplay facts into named analytics events. An AppEvents method gets the shared list from
 * Params, already emptied, fills it with chained set calls, and passes the event name to Send,
 * which logs that list. As there is only one list, an event has to be filled and sent before the
 * next one begins. Sending does not look at IsInit, so an event logged before Init is still handed
 * to the library.
 */
#include "game/services/AnalyticsMgr.h"

#include "game/data/BigInt.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/Analytics.h"

#include "game/economy/premiumsType.h"


AnalyticsMgr& AnalyticsMgr::instance() {
    // The constructor is private, so the factory lambda has to be written inside a member
    // function.
    return eng::Engine::current().single<AnalyticsMgr>([] { return new AnalyticsMgr(); });
}

void AnalyticsMgr::Init() {
    if (IsInit) return;
    // Set before the library is started, so a call that comes while it is still initializing
    // returns at once.
    IsInit = true;
    auto& sdk = eng::platform::Analytics::instance();
    // When the library is already up, activation is reported straight away. Otherwise it has to
    // wait for the initialize callback below.
    if (sdk.isInitialized()) {
        sdk.activateApp();
        return;
    }
    // The callback captures nothing and fetches the library object again, so it does not depend on
    // this manager.
    sdk.initialize([] { eng::platform::Analytics::instance().activateApp(); });
}

eng::platform::AnalyticsParams& AnalyticsMgr::Params() {
    // Without this, parameters of the previous event that the new one does not set would be logged
    // with it.
    params_.clear();
    return params_;
}

void AnalyticsMgr::Send(std::string_view name) {
    eng::platform::Analytics::instance().logEvent(name, params_);
}

void AnalyticsMgr::AppEventsStage(int stageID, int killcount, int clickCount, int bossClickCount,
                                  int collectCoinCount, const BigInt& coin, int skinID, int fansCount) {
    auto& p = Params();
    // The coin total goes out as text from ToString, while the other values are plain ints.
    p.set("stageID", stageID)
        .set("killcount", killcount)
        .set("clickCount", clickCount)
        .set("bossClickCount", bossClickCount)
        .set("collectCoinCount", collectCoinCount)
        .set("coin", coin.ToString())
        .set("skinID", skinID)
        .set("fansCount", fansCount);
    Send("Stage");
}

void AnalyticsMgr::AppEventsLevelUp(int level, int Stage, int skin, int fansCount, bool Ad) {
    auto& p = Params();
    p.set("Level", level)
        .set("Stage", Stage)
        .set("skin", skin)
        .set("fansCount", fansCount)
        .set("WatchAD", Ad ? "True" : "False");
    Send("LevelUp");
    eng::Log::errorf("进入第{}关", level);
}

void AnalyticsMgr::AppEventsStageFail(int stage) {
    auto& p = Params();
    p.set("stage", stage);
    Send("StageFail");
}

void AnalyticsMgr::AppEventsStageRest(int stage, const std::string& type) {
    auto& p = Params();
    p.set("stage", stage).set("type", type);
    Send("StageRest");
}

// Reports a bonus that was taken, with its kind as a name instead of a number. The overload with
// only a stage reports one that was not.
void AnalyticsMgr::AppEventsPreminus(bool WatchAD, int _ipremiumsType, int stage) {
    auto& p = Params();
    p.set("WatchAD", WatchAD).set("premiumsType", premiumsTypeName(_ipremiumsType)).set("stage", stage);
    Send("PreminusClick");
}

void AnalyticsMgr::AppEventsPreminus(int stage) {
    auto& p = Params();
    p.set("stage", stage);
    Send("PreminusNotClick");
}

void AnalyticsMgr::AppEventsAttributeLevelUp(int level, const std::string& type, int LevelUpType, int stage) {
    auto& p = Params();
    p.set("level", level).set("type", type).set("LevelUpType", LevelUpType).set("stage", stage);
    Send("AttributeLevelUp");
}

void AnalyticsMgr::AppEventsChangeSkin(int id, int stage) {
    auto& p = Params();
    p.set("Id", id).set("stage", stage);
    Send("ChangeSkin");
}

void AnalyticsMgr::AppEventsGetSkin(bool buy, int id, int stage) {
    auto& p = Params();
    p.set("buy", buy).set("Id", id).set("stage", stage);
    Send("GetSkin");
}

void AnalyticsMgr::AppEventsOpenSkin(int stage) {
    auto& p = Params();
    p.set("stage", stage);
    Send("EnterSkin");
}

void AnalyticsMgr::AppEventsFansLevelUp(int id, bool levelUp, int stage, int level) {
    auto& p = Params();
    p.set("id", id).set("level", level).set("levelUp", levelUp).set("stage", stage);
    Send("FansLevelUp");
}

void AnalyticsMgr::AppEventsGetFans(bool get, const std::string& id, int stage) {
    auto& p = Params();
    p.set("get", get).set("id", id).set("stage", stage);
    Send("GetFans");
}

void AnalyticsMgr::AppEventsEnterFans(int stage) {
    auto& p = Params();
    p.set("stage", stage);
    Send("EnterFans");
}

// The event is logged as "Prestige", not under the method's name.
void AnalyticsMgr::AppEventsRebirth(int count, int level) {
    auto& p = Params();
    p.set("count", count).set("level", level);
    Send("Prestige");
}

void AnalyticsMgr::AppEventsSkin(bool buy, int count, bool changeSkin, int stage) {
    auto& p = Params();
    p.set("buy", buy).set("count", count).set("changeSkin", changeSkin).set("stage", stage);
    Send("Skin");
}

void AnalyticsMgr::AppEventsFans(bool get, int id, bool levelUp, int levelUpCount, int stage) {
    auto& p = Params();
    p.set("get", get).set("id", id).set("levelUp", levelUp).set("levelUpCount", levelUpCount).set("stage", stage);
    Send("Fans");
}
