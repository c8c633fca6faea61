#pragma once
#include "engine/util/BoundedRing.h"
#include "engine/platform/AdPolicy.h"
#include "engine/platform/UiThread.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace eng::platform {

class AdOverlay;

// Load results. Either may be left empty.
struct AdLoadCallbacks {
    std::function<void(const std::string& unitId, const std::string& adWrapperId)> onAdLoaded;
    std::function<void(const std::string& unitId, int errCode, const std::string& errMessage)> onAdError;
};

// What a shown ad reports. Any may be left empty. For a rewarded ad the reward
// always comes before the close.
struct AdShowCallbacks {
    std::function<void(const std::string& unitId, int errCode, const std::string& errMessage)> onAdShowFailed;
    std::function<void(const std::string& unitId, const std::string& adSourceName)> onAdImpression;
    std::function<void(const std::string& unitId, const std::string& adSourceName)> onAdClicked;
    std::function<void(const std::string& unitId, const std::string& adSourceName)> onAdRewarded;
    std::function<void(const std::string& unitId, const std::string& adSourceName, bool hasRewarded)> onAdClosed;
};

struct AdPlacement {
    std::string scenePortal;
    std::string subPortal;
};

struct AdLevelReport {
    bool start = true;
    std::string level;
    bool success = false;  // level end only
};

// Our stand-in for the advertising client library.
//
// Threads. Readiness queries and show requests belong on the library's UI thread
// (runOnUiThread); calls from elsewhere still work but are counted and logged as
// misuse. Every callback to a listener runs on the UI thread.
//
// Time. Nothing here reads a clock. A frame step, posted to the main thread while
// anything is pending, advances load delays and the overlay's countdown by the
// frame's real (unscaled) delta, then hands the UI thread its queued work and waits
// for it, then puts the overlay on screen or takes it off. Pending work therefore
// always finishes on the same frame for the same inputs:
//   frame N      work is queued for the UI thread (a show request, say)
//   frame N+1    the step runs it; the listener's posts to the main thread queue up
//   frame N+2    those posts run, before the step of that frame
// A load fills kLoadSeconds after it starts; a shown ad counts down its seconds,
// then reports the reward (rewarded units) and closes, unless closed early.
class Ads {
public:
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    static constexpr int kErrNoFill = 204;
    static constexpr int kErrNotReady = 301;
    static constexpr int kErrBusy = 302;
    static constexpr int kErrShowFailed = 500;
    static constexpr const char* kSourceName = "SlapHouseAds";

    // Made on first use for the running engine and freed with it (main thread).
    static Ads& instance();

    explicit Ads(Engine& engine);
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

    // Settings. NoFill and Never drop what is loaded.
    void setPolicy(AdPolicy policy);

    void setEnvironment(std::string env);
    std::string environment() const;

    void preloadBanner(const std::string& unitId);
    bool bannerPreloaded(const std::string& unitId) const;

    // Loads; `callbacks` hear the result. A unit already loaded answers at once
    // with its wrapper id, which showByWrapper takes.
    void loadInterstitial(const std::string& unitId, AdLoadCallbacks callbacks = {});
    void loadRewarded(const std::string& unitId, AdLoadCallbacks callbacks = {});

    // UI thread.
    bool isInterstitialReady(const std::string& unitId, const std::string& scenePortal);
    bool isRewardedReady(const std::string& unitId, const std::string& scenePortal, const std::string& subPortal);
    bool isWrapperReady(const std::string& adWrapperId);
    void showInterstitial(const std::string& unitId, const std::string& scenePortal, AdShowCallbacks callbacks);
    void showRewarded(const std::string& unitId, const std::string& scenePortal, const std::string& subPortal,
                      AdShowCallbacks callbacks);
    void showByWrapper(const std::string& adWrapperId, const AdPlacement& placement, AdShowCallbacks callbacks);

    // The little "watch an ad" badge of a rewarded placement (only recorded).
    void showRewardedBadge(const std::string& scenePortal, const std::string& subPortal);
    static constexpr std::size_t kKept = 1000;
    std::vector<AdPlacement> badgeViews() const;

    void levelStart(const std::string& level);
    void levelEnd(const std::string& level, bool success);
    std::vector<AdLevelReport> levelReports() const;

    void requestStoragePermission();
    int storagePermissionRequests() const;

    void runOnUiThread(InplaceCallback fn);
    bool isUiThread() const { return ui_.onThread(); }

    // The overlay's buttons (main thread): close early; a click on the ad itself.
    void pressClose();
    void clickAd();
    bool showing() const;

    // Readiness queries and show requests made off the UI thread.
    int offThreadCalls() const;

private:
    enum class Kind { Interstitial, Rewarded };
    enum class UnitState { Idle, Loading, Ready };
    enum class Phase { Opening, Running };

    struct Unit {
        std::string id;
        Kind kind = Kind::Rewarded;
        UnitState state = UnitState::Idle;
        float left = 0;
        std::string wrapperId;
        std::vector<AdLoadCallbacks> waiting;
    };

    struct Show {
        Kind kind = Kind::Rewarded;
        std::string unitId;
        AdShowCallbacks callbacks;
        AdPolicy policy = AdPolicy::Always;
        Phase phase = Phase::Opening;
        float left = 0;
    };

    Unit& unit(const std::string& unitId, Kind kind);
    Unit* findUnit(const std::string& unitId);
    Unit* findWrapper(const std::string& adWrapperId);
    void load(const std::string& unitId, Kind kind, AdLoadCallbacks callbacks);
    void show(const std::string& unitId, Unit* u, Kind kind, AdShowCallbacks callbacks);
    bool fills();
    void noteThread(const char* call);
    void finishShow(bool rewarded);
    void wakeUp();
    void frame();
    void advanceLoads(float dt);
    void advanceShow(float dt);
    void syncOverlay();
    bool pending() const;

    Engine& engine_;
    mutable std::mutex mutex_;
    AdPolicy policy_ = AdPolicy::Always;
    std::string environment_;
    std::vector<std::string> banners_;
    std::vector<Unit> units_;
    std::optional<Show> show_;
    bool closePressed_ = false;
    bool clickPressed_ = false;
    // What the game reported, the newest kKept.
    BoundedRing<AdPlacement> badges_{kKept};
    BoundedRing<AdLevelReport> levels_{kKept};
    int permissionRequests_ = 0;
    int offThread_ = 0;
    int64_t nextWrapper_ = 0;
    std::mt19937 flakyRandom_;
    bool stepping_ = false;
    std::unique_ptr<AdOverlay> overlay_;  // main thread only
    UiThread ui_;  // last: joined first, while everything its work touches is alive
};

}  // namespace eng::platform
