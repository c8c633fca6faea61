#pragma once
#include <string_view>
#include <functional>
#include <memory>
#include <string>

namespace eng {
class Engine;
}
namespace eng::platform {
class Ads;
struct AdShowCallbacks;
}  // namespace eng::platform

// The game's gateway to the advertising library. Readiness queries and show
// requests go to the library's UI thread; every answer comes back on the main
// thread. A rewarded request is answered exactly once: true after its reward,
// false when it was not ready, failed to show or was closed early.
class AdMgr {
public:
    static constexpr const char* INTERSTITIAL_UNIT_ID = "i7Qm2XaP9c";
    static constexpr const char* REWARD_UNIT_ID = "r3Kp8LdW1z";
    static constexpr const char* BANNER_UNIT_ID = "b5Vt0YhN4e";
    // What starts every line of the advertising trace, which goes to the error
    // log by design: a callback heard is not a fault.
    static constexpr std::string_view kTraceHead = " -->> ";

    // Scene portals and sub portals the popups pass through.
    static constexpr const char* PopDied = "PopDied";
    static constexpr const char* PopWin = "PopWin";
    static constexpr const char* PopLevelUp = "PopLevelUp";
    static constexpr const char* PopPremiums = "PopPremiums";
    static constexpr const char* PopRebirth = "PopRebirth";
    static constexpr const char* BossScene = "BossScene";
    static constexpr const char* MainScene = "MainScene";
    // The portal of the popups' readiness query.
    static constexpr const char* LoopPortal = "loop";

    static AdMgr& Instance();
    ~AdMgr();

    void Init();
    // Prepared at start-up but never shown.
    void ShowBanner() {}
    void loadRewardAd();
    // Starts a load when not ready.
    bool isRewardedAdReady(const std::string& scenePortal, const std::string& subPortal);
    // Asked on the UI thread for the "loop" portal; `result` gets the answer on the main thread.
    void isRewardedAdReady(std::function<void(bool)> result);
    // The same for a listener kept by the caller: asking again costs no allocation.
    void isRewardedAdReady(std::shared_ptr<const std::function<void(bool)>> result);
    // Starts a load when not ready.
    bool isInterstitialAdReady(const std::string& scenePortal);

    void ShowRewarded(std::function<void(bool)> reBack, const std::string& scenePortal,
                      const std::string& subPortal);
    void ShowInterstitial(const std::string& scenePortal);

    // Load for an immediate show, then show the loaded wrapper.
    void RewardedLoadAndShow(std::function<void(bool)> reBack, const std::string& scenePortal,
                             const std::string& subPortal);
    void LoadAndShowInterstitial(const std::string& scene);
    // Answers the newest rewarded request.
    void ShowRewardedAdByWrapper(const std::string& adWrapperId, const std::string& scenePortal,
                                 const std::string& subPortal);
    void ShowInterstitialAdByWrapper(const std::string& adWrapperId, const std::string& sccene);

    // Reports straight to the library.
    void ShowRewardedBadge(const std::string& scenePortal, const std::string& subPortal);
    void LevelStart(int level);
    void LevelEnd(int level, bool success);
    void RequestStoragePermission();

private:
    struct Request;
    using RequestPtr = std::shared_ptr<Request>;

    AdMgr();
    RequestPtr NewRequest(std::function<void(bool)> reBack);
    static void Answer(const RequestPtr& req, bool sucessed);
    static eng::platform::AdShowCallbacks RewardedCallbacks(const std::string& flow, const RequestPtr& req);
    static eng::platform::AdShowCallbacks InterstitialCallbacks(const std::string& flow);
    // UI thread.
    void ShowRewardedWrapper(const std::string& adWrapperId, const std::string& scenePortal,
                             const std::string& subPortal, const RequestPtr& req);
    void ShowInterstitialWrapper(const std::string& adWrapperId, const std::string& scene);

    eng::platform::Ads& ads_;
    // The newest rewarded request. Each request keeps its own callback, so a late
    // answer of an earlier advertisement still goes to the caller that asked for it.
    RequestPtr _reBack;
};
