#include "game/services/AnalyticsMgr.h"

#include "game/data/BigInt.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/Analytics.h"

#include "game/economy/premiumsType.h"


AnalyticsMgr& AnalyticsMgr::instance() {
    return eng::Engine::current().single<AnalyticsMgr>([] { return new AnalyticsMgr(); });
}

void AnalyticsMgr::Init() {
    if (IsInit) return;
    IsInit = true;
    auto& sdk = eng::platform::Analytics::instance();
    if (sdk.isInitialized()) {
        sdk.activateApp();
        return;
    }
    sdk.initialize([] { eng::platform::Analytics::instance().activateApp(); });
}

void AnalyticsMgr::Send(const std::string& name, eng::platform::AnalyticsParams params) {
    eng::platform::Analytics::instance().logEvent(name, std::move(params));
}

void AnalyticsMgr::AppEventsStage(int stageID, int killcount, int clickCount, int bossClickCount,
                                  int collectCoinCount, const BigInt& coin, int skinID, int fansCount) {
    eng::platform::AnalyticsParams p;
    p.set("stageID", stageID)
        .set("killcount", killcount)
        .set("clickCount", clickCount)
        .set("bossClickCount", bossClickCount)
        .set("collectCoinCount", collectCoinCount)
        .set("coin", coin.ToString())
        .set("skinID", skinID)
        .set("fansCount", fansCount);
    Send("Stage", std::move(p));
}

void AnalyticsMgr::AppEventsLevelUp(int level, int Stage, int skin, int fansCount, bool Ad) {
    eng::platform::AnalyticsParams p;
    p.set("Level", level)
        .set("Stage", Stage)
        .set("skin", skin)
        .set("fansCount", fansCount)
        .set("WatchAD", Ad ? "True" : "False");
    Send("LevelUp", std::move(p));
    eng::Log::error("进入第" + std::to_string(level) + "关");
}

void AnalyticsMgr::AppEventsStageFail(int stage) {
    eng::platform::AnalyticsParams p;
    p.set("stage", stage);
    Send("StageFail", std::move(p));
}

void AnalyticsMgr::AppEventsStageRest(int stage, const std::string& type) {
    eng::platform::AnalyticsParams p;
    p.set("stage", stage).set("type", type);
    Send("StageRest", std::move(p));
}

void AnalyticsMgr::AppEventsPreminus(bool WatchAD, int _ipremiumsType, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("WatchAD", WatchAD).set("premiumsType", std::string(premiumsTypeName(_ipremiumsType))).set("stage", stage);
    Send("PreminusClick", std::move(p));
}

void AnalyticsMgr::AppEventsPreminus(int stage) {
    eng::platform::AnalyticsParams p;
    p.set("stage", stage);
    Send("PreminusNotClick", std::move(p));
}

void AnalyticsMgr::AppEventsAttributeLevelUp(int level, const std::string& type, int LevelUpType, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("level", level).set("type", type).set("LevelUpType", LevelUpType).set("stage", stage);
    Send("AttributeLevelUp", std::move(p));
}

void AnalyticsMgr::AppEventsChangeSkin(int id, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("Id", id).set("stage", stage);
    Send("ChangeSkin", std::move(p));
}

void AnalyticsMgr::AppEventsGetSkin(bool buy, int id, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("buy", buy).set("Id", id).set("stage", stage);
    Send("GetSkin", std::move(p));
}

void AnalyticsMgr::AppEventsOpenSkin(int stage) {
    eng::platform::AnalyticsParams p;
    p.set("stage", stage);
    Send("EnterSkin", std::move(p));
}

void AnalyticsMgr::AppEventsFansLevelUp(int id, bool levelUp, int stage, int level) {
    eng::platform::AnalyticsParams p;
    p.set("id", id).set("level", level).set("levelUp", levelUp).set("stage", stage);
    Send("FansLevelUp", std::move(p));
}

void AnalyticsMgr::AppEventsGetFans(bool get, const std::string& id, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("get", get).set("id", id).set("stage", stage);
    Send("GetFans", std::move(p));
}

void AnalyticsMgr::AppEventsEnterFans(int stage) {
    eng::platform::AnalyticsParams p;
    p.set("stage", stage);
    Send("EnterFans", std::move(p));
}

void AnalyticsMgr::AppEventsRebirth(int count, int level) {
    eng::platform::AnalyticsParams p;
    p.set("count", count).set("level", level);
    Send("Prestige", std::move(p));
}

void AnalyticsMgr::AppEventsSkin(bool buy, int count, bool changeSkin, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("buy", buy).set("count", count).set("changeSkin", changeSkin).set("stage", stage);
    Send("Skin", std::move(p));
}

void AnalyticsMgr::AppEventsFans(bool get, int id, bool levelUp, int levelUpCount, int stage) {
    eng::platform::AnalyticsParams p;
    p.set("get", get).set("id", id).set("levelUp", levelUp).set("levelUpCount", levelUpCount).set("stage", stage);
    Send("Fans", std::move(p));
}
