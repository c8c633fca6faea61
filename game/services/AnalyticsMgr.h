#pragma once
#include "engine/platform/AnalyticsParams.h"

#include <string>
#include <string_view>

class BigInt;

// The game's gateway to the analytics library: starts it, reports the app's
// activation, and offers one operation per event. Each operation builds its own
// parameters and logs one event. "stage" is the boss level at the time of the call.
class AnalyticsMgr {
public:
    static AnalyticsMgr& instance();

    // Only the first call acts.
    void Init();
    bool IsInit = false;

    void AppEventsStage(int stageID, int killcount, int clickCount, int bossClickCount, int collectCoinCount,
                        const BigInt& coin, int skinID, int fansCount);
    void AppEventsLevelUp(int level, int Stage, int skin, int fansCount, bool Ad);
    void AppEventsStageFail(int stage);
    // `type`: "zuanshi", "AD" or "Exit".
    void AppEventsStageRest(int stage, const std::string& type);
    // `_ipremiumsType`: the bonus kind's value, doubleSpeed 0 ... Diamond 4.
    void AppEventsPreminus(bool WatchAD, int _ipremiumsType, int stage);
    void AppEventsPreminus(int stage);
    void AppEventsAttributeLevelUp(int level, const std::string& type, int LevelUpType, int stage);
    void AppEventsChangeSkin(int id, int stage);
    void AppEventsGetSkin(bool buy, int id, int stage);
    void AppEventsOpenSkin(int stage);
    void AppEventsFansLevelUp(int id, bool levelUp, int stage, int level);
    // `id`: the won fan's id as decimal text, or "random" when none was won.
    void AppEventsGetFans(bool get, const std::string& id, int stage);
    void AppEventsEnterFans(int stage);
    void AppEventsRebirth(int count, int level);
    void AppEventsSkin(bool buy, int count, bool changeSkin, int stage);
    void AppEventsFans(bool get, int id, bool levelUp, int levelUpCount, int stage);

private:
    AnalyticsMgr() = default;
    // The one parameter list, emptied for each event so its room is reused.
    eng::platform::AnalyticsParams& Params();
    void Send(std::string_view name);

    eng::platform::AnalyticsParams params_;
};
