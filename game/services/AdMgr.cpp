/*
 * Loads and shows advertisements through the platform library and turns its callbacks into log
 * lines, answers and MgrMsg events. A rewarded show has a Request that its callbacks share; Answer
 * brings the outcome back through engine->post and lets the first one through. Interstitial shows
 * have no request and end in the log. An advertisement is shown either by unit id after a
 * readiness check, or by the wrapper id that a finished load hands over. A unit check that finds
 * nothing ready also starts a load, so that a later try can succeed.
 */
#include "game/services/AdMgr.h"

#include "game/core/MgrMsg.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/Ads.h"

#include <string_view>

// One rewarded request. Its fields are touched on the main thread only.
struct AdMgr::Request {
    std::function<void(bool)> reBack;
    // Kept from the moment of the request, so that library callbacks can post without looking the
    // engine up.
    eng::Engine* engine = nullptr;
    // Set by the first answer to run; later ones are dropped.
    bool answered = false;
    bool isReward = false;
};

namespace {

std::string Head(std::string_view flow, std::string_view callback, const std::string& unitId) {
    std::string line(AdMgr::kTraceHead);
    line.append(flow).append(" ").append(callback).append(" unitId=").append(unitId);
    return line;
}

void LogError(std::string_view flow, std::string_view callback, const std::string& unitId, int errCode,
              const std::string& errMessage) {
    eng::Log::errorf("{} errCode={} errMessage={}", Head(flow, callback, unitId), errCode, errMessage);
}

void LogSource(std::string_view flow, std::string_view callback, const std::string& unitId,
               const std::string& adSourceName) {
    eng::Log::errorf("{} adSourceName={}", Head(flow, callback, unitId), adSourceName);
}

void LogClosed(std::string_view flow, const std::string& unitId, const std::string& adSourceName, bool hasRewarded) {
    eng::Log::errorf("{} adSourceName={} hasRewarded={}", Head(flow, "onAdClosed", unitId), adSourceName,
                     hasRewarded ? "True" : "False");
}

void LogLoaded(std::string_view flow, const std::string& unitId, const std::string& adWrapperId) {
    eng::Log::errorf("{} adWrapperId = {}", Head(flow, "onAdLoaded and start show", unitId), adWrapperId);
}

}  // namespace

// The constructor is private, so the factory has to be written here, inside a member.
AdMgr& AdMgr::Instance() { return eng::Engine::current().single<AdMgr>([] { return new AdMgr(); }); }

AdMgr::AdMgr() : ads_(eng::platform::Ads::instance()) {}

AdMgr::~AdMgr() = default;

// The rewarded load alone gets a listener, since its readiness is what the popups are told about.
void AdMgr::Init() {
    ads_.setEnvironment("Prod");
    ads_.preloadBanner(BANNER_UNIT_ID);
    ads_.loadInterstitial(INTERSTITIAL_UNIT_ID);
    loadRewardAd();
}

// Loads without showing. Success is posted to the engine and announced there; an error is just
// logged, and the next try comes when a readiness check finds nothing and calls this again.
void AdMgr::loadRewardAd() {
    eng::platform::AdLoadCallbacks listener;
    eng::Engine* engine = &eng::Engine::current();
    listener.onAdLoaded = [engine](const std::string& unitId, const std::string& adWrapperId) {
        LogLoaded("Rewarded", unitId, adWrapperId);
        // The popups' advertisement buttons follow; a failed load changes nothing they show.
        engine->post([] { MgrMsg::ADRewardedVideoAvailabilityChangedEvent.raise(); });
    };
    listener.onAdError = [](const std::string& unitId, int errCode, const std::string& errMessage) {
        LogError("Rewarded", "onAdError", unitId, errCode, errMessage);
    };
    ads_.loadRewarded(REWARD_UNIT_ID, std::move(listener));
}

// Asking has a side effect: a no starts a load, and the event raised when that load succeeds lets
// popups ask again. The answer stays false for this call.
bool AdMgr::isRewardedAdReady(const std::string& scenePortal, const std::string& subPortal) {
    bool ready = ads_.isRewardedReady(REWARD_UNIT_ID, scenePortal, subPortal);
    if (!ready) loadRewardAd();
    return ready;
}

// Wrapping an empty function still gives a non-null pointer, which is why the other overload tests
// both the pointer and the function in it.
void AdMgr::isRewardedAdReady(std::function<void(bool)> result) {
    isRewardedAdReady(std::make_shared<const std::function<void(bool)>>(std::move(result)));
}

void AdMgr::isRewardedAdReady(std::shared_ptr<const std::function<void(bool)>> result) {
    eng::Engine* engine = &eng::Engine::current();
    ads_.runOnUiThread([this, engine, result = std::move(result)]() mutable {
        bool ready = isRewardedAdReady(LoopPortal, LoopPortal);
        if (result && *result) engine->post([result = std::move(result), ready] { (*result)(ready); });
    });
}

bool AdMgr::isInterstitialAdReady(const std::string& scenePortal) {
    bool ready = ads_.isInterstitialReady(INTERSTITIAL_UNIT_ID, scenePortal);
    if (!ready) ads_.loadInterstitial(INTERSTITIAL_UNIT_ID);
    return ready;
}

// Replacing _reBack does not cancel the request before it, which lives on in its callbacks.
AdMgr::RequestPtr AdMgr::NewRequest(std::function<void(bool)> reBack) {
    auto req = std::make_shared<Request>();
    req->reBack = std::move(reBack);
    req->engine = &eng::Engine::current();
    _reBack = req;
    return req;
}

// The answered flag is tested inside the posted task, not here, so answers from different threads
// are settled one after another without a lock. It is set before reBack runs, so nothing reBack
// does can bring a second call.
void AdMgr::Answer(const RequestPtr& req, bool sucessed) {
    req->engine->post([req, sucessed] {
        if (req->answered) return;
        req->answered = true;
        if (req->reBack) req->reBack(sucessed);
    });
}

eng::platform::AdShowCallbacks AdMgr::RewardedCallbacks(const std::string& flow, const RequestPtr& req) {
    eng::platform::AdShowCallbacks cb;
    cb.onAdShowFailed = [flow, req](const std::string& unitId, int errCode, const std::string& errMessage) {
        LogError(flow, "onAdShowFailed", unitId, errCode, errMessage);
        Answer(req, false);
    };
    cb.onAdImpression = [flow](const std::string& unitId, const std::string& adSourceName) {
        LogSource(flow, "onAdImpression", unitId, adSourceName);
    };
    cb.onAdClicked = [flow](const std::string& unitId, const std::string& adSourceName) {
        LogSource(flow, "onAdClicked", unitId, adSourceName);
    };
    cb.onAdRewarded = [flow, req](const std::string& unitId, const std::string& adSourceName) {
        LogSource(flow, "onAdRewarded", unitId, adSourceName);
        // The answer is posted before the flag, and onAdClosed reads the flag in a posted task of
        // its own, so a reward reported before the close is seen there.
        Answer(req, true);
        req->engine->post([req] { req->isReward = true; });
    };
    cb.onAdClosed = [flow, req](const std::string& unitId, const std::string& adSourceName, bool hasRewarded) {
        LogClosed(flow, unitId, adSourceName, hasRewarded);
        // After a reward the caller's answer is already true, so just the event goes out, carrying
        // true. Without one the caller gets false and the event carries false. The library's
        // hasRewarded is logged but has no say.
        req->engine->post([req] {
            if (!req->isReward) Answer(req, false);
            MgrMsg::AdRewardClose.raise(req->isReward);
            // ShowRewardedAdByWrapper can reuse this request, and a flag left set would make the
            // next close report the old reward.
            req->isReward = false;
        });
    };
    return cb;
}

// No caller waits for an interstitial, so a failed show is logged and nothing else follows, and
// even a reward callback pays nothing.
eng::platform::AdShowCallbacks AdMgr::InterstitialCallbacks(const std::string& flow) {
    eng::platform::AdShowCallbacks cb;
    cb.onAdShowFailed = [flow](const std::string& unitId, int errCode, const std::string& errMessage) {
        LogError(flow, "onAdShowFailed", unitId, errCode, errMessage);
    };
    cb.onAdImpression = [flow](const std::string& unitId, const std::string& adSourceName) {
        LogSource(flow, "onAdImpression", unitId, adSourceName);
    };
    cb.onAdClicked = [flow](const std::string& unitId, const std::string& adSourceName) {
        LogSource(flow, "onAdClicked", unitId, adSourceName);
    };
    cb.onAdRewarded = [flow](const std::string& unitId, const std::string& adSourceName) {
        LogSource(flow, "onAdRewarded", unitId, adSourceName);
    };
    cb.onAdClosed = [flow](const std::string& unitId, const std::string& adSourceName, bool hasRewarded) {
        LogClosed(flow, unitId, adSourceName, hasRewarded);
    };
    return cb;
}

// When nothing is ready the caller gets false without waiting for the load that the check has just
// started. The portals are captured by value because the task can outlive the caller's strings.
void AdMgr::ShowRewarded(std::function<void(bool)> reBack, const std::string& scenePortal,
                         const std::string& subPortal) {
    RequestPtr req = NewRequest(std::move(reBack));
    ads_.runOnUiThread([this, req, scenePortal, subPortal] {
        if (!isRewardedAdReady(scenePortal, subPortal)) {
            eng::Log::error(" -->> Reward  not Ready !!");
            Answer(req, false);
            return;
        }
        ads_.showRewarded(REWARD_UNIT_ID, scenePortal, subPortal, RewardedCallbacks("Rewarded", req));
    });
}

void AdMgr::ShowInterstitial(const std::string& scenePortal) {
    ads_.runOnUiThread([this, scenePortal] {
        if (!isInterstitialAdReady(scenePortal)) {
            eng::Log::error(" -->> ShowInterstitial !isAdReady");
            return;
        }
        ads_.showInterstitial(INTERSTITIAL_UNIT_ID, scenePortal, InterstitialCallbacks("Interstitial"));
    });
}

// Unlike ShowRewarded, this waits for a load and shows exactly the wrapper that load returned. The
// answer may come from the load error, the wrapper check or the show callbacks. This listener does
// not raise the availability event.
void AdMgr::RewardedLoadAndShow(std::function<void(bool)> reBack, const std::string& scenePortal,
                                const std::string& subPortal) {
    RequestPtr req = NewRequest(std::move(reBack));
    eng::platform::AdLoadCallbacks listener;
    listener.onAdLoaded = [this, req, scenePortal, subPortal](const std::string& unitId,
                                                               const std::string& adWrapperId) {
        LogLoaded("Rewarded", unitId, adWrapperId);
        ShowRewardedWrapper(adWrapperId, scenePortal, subPortal, req);
    };
    listener.onAdError = [req](const std::string& unitId, int errCode, const std::string& errMessage) {
        LogError("Rewarded", "onAdError", unitId, errCode, errMessage);
        Answer(req, false);
    };
    ads_.loadRewarded(REWARD_UNIT_ID, std::move(listener));
}

void AdMgr::LoadAndShowInterstitial(const std::string& scene) {
    eng::platform::AdLoadCallbacks listener;
    listener.onAdLoaded = [this, scene](const std::string& unitId, const std::string& adWrapperId) {
        LogLoaded("Interstitial", unitId, adWrapperId);
        ShowInterstitialWrapper(adWrapperId, scene);
    };
    listener.onAdError = [](const std::string& unitId, int errCode, const std::string& errMessage) {
        LogError("Interstitial", "onAdError", unitId, errCode, errMessage);
    };
    ads_.loadInterstitial(INTERSTITIAL_UNIT_ID, std::move(listener));
}

// If the newest request was already answered, its callback stays silent, but closing the
// advertisement still raises AdRewardClose. Before the first request, one with an empty callback
// is made, which Answer accepts.
void AdMgr::ShowRewardedAdByWrapper(const std::string& adWrapperId, const std::string& scenePortal,
                                    const std::string& subPortal) {
    // Without a request of its own it answers the newest one.
    RequestPtr req = _reBack ? _reBack : NewRequest({});
    ads_.runOnUiThread([this, req, adWrapperId, scenePortal, subPortal] {
        ShowRewardedWrapper(adWrapperId, scenePortal, subPortal, req);
    });
}

void AdMgr::ShowInterstitialAdByWrapper(const std::string& adWrapperId, const std::string& sccene) {
    ads_.runOnUiThread([this, adWrapperId, sccene] { ShowInterstitialWrapper(adWrapperId, sccene); });
}

// A wrapper that is not ready answers false and, unlike the unit check, starts no load.
void AdMgr::ShowRewardedWrapper(const std::string& adWrapperId, const std::string& scenePortal,
                                const std::string& subPortal, const RequestPtr& req) {
    if (!ads_.isWrapperReady(adWrapperId)) {
        eng::Log::error(" -->> Reward AdWrapper !isAdReady");
        Answer(req, false);
        return;
    }
    ads_.showByWrapper(adWrapperId, {scenePortal, subPortal}, RewardedCallbacks("Rewarded AdWrapper", req));
}

void AdMgr::ShowInterstitialWrapper(const std::string& adWrapperId, const std::string& scene) {
    if (!ads_.isWrapperReady(adWrapperId)) {
        eng::Log::error(" -->> showInterstitial AdWrapper !isAdReady");
        return;
    }
    ads_.showByWrapper(adWrapperId, {scene, ""}, InterstitialCallbacks("Interstitial AdWrapper"));
}

void AdMgr::ShowRewardedBadge(const std::string& scenePortal, const std::string& subPortal) {
    ads_.showRewardedBadge(scenePortal, subPortal);
}

// The level goes to the library as decimal text: 12 becomes "12".
void AdMgr::LevelStart(int level) { ads_.levelStart(std::to_string(level)); }

void AdMgr::LevelEnd(int level, bool success) { ads_.levelEnd(std::to_string(level), success); }

void AdMgr::RequestStoragePermission() { ads_.requestStoragePermission(); }
