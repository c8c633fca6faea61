/*
 * Simulates loading and showing ads, with a timed state per unit and at most one show at a time.
 * Load and show requests change that state under mutex_ and call wakeUp(), which posts frame() to
 * the main thread; frame() moves the timers on, drains the UI thread's queue and brings the
 * overlay in line with show_. Listener callbacks are posted to ui_ instead of being called
 * directly, because they may call back in here and mutex_ is not recursive. The private helpers
 * expect the lock to be held, except load(), noteThread(), frame() and syncOverlay(), which take
 * it themselves.
 */
#include "engine/platform/Ads.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/platform/AdOverlay.h"

#include <cmath>

namespace eng::platform {
namespace {

// Flaky loads fail one time in this many.
constexpr uint32_t kFlakyOneIn = 3;

}  // namespace

Ads& Ads::instance() { return Engine::current().single<Ads>([] { return new Ads(Engine::current()); }); }

Ads::Ads(Engine& engine)
    : engine_(engine),
      flakyRandom_(engine.config().seed ^ 0x5eedad5u),
      overlay_(std::make_unique<AdOverlay>(engine)),
      ui_(!engine.config().adsWorkOnMainThread) {}

// Defined here because the header only forward-declares AdOverlay, and unique_ptr needs the whole
// type to delete it.
Ads::~Ads() = default;

// Loads under way are left alone: fills() decides them by the policy in force when their delay
// runs out. A show already begun keeps the policy copied into it.
void Ads::setPolicy(AdPolicy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
    if (policy != AdPolicy::Never && policy != AdPolicy::NoFill) return;
    for (Unit& u : units_) {
        if (u.state != UnitState::Ready) continue;
        u.state = UnitState::Idle;
        u.wrapperId.clear();
    }
}

void Ads::setEnvironment(std::string env) {
    std::lock_guard lock(mutex_);
    environment_ = std::move(env);
}

std::string Ads::environment() const {
    std::lock_guard lock(mutex_);
    return environment_;
}

void Ads::preloadBanner(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    banners_.push_back(unitId);
}

bool Ads::bannerPreloaded(const std::string& unitId) const {
    std::lock_guard lock(mutex_);
    for (auto& b : banners_)
        if (b == unitId) return true;
    return false;
}

void Ads::loadInterstitial(const std::string& unitId, AdLoadCallbacks callbacks) {
    load(unitId, Kind::Interstitial, std::move(callbacks));
}

void Ads::loadRewarded(const std::string& unitId, AdLoadCallbacks callbacks) {
    load(unitId, Kind::Rewarded, std::move(callbacks));
}

bool Ads::isInterstitialReady(const std::string& unitId, const std::string& /*scenePortal*/) {
    // Comes before the lock, because noteThread() may take mutex_ itself and would otherwise
    // deadlock. The same order holds in the other calls that use it.
    noteThread("isInterstitialReady");
    std::lock_guard lock(mutex_);
    Unit* u = findUnit(unitId);
    return u && u->state == UnitState::Ready;
}

bool Ads::isRewardedReady(const std::string& unitId, const std::string& /*scenePortal*/,
                          const std::string& /*subPortal*/) {
    noteThread("isRewardedReady");
    std::lock_guard lock(mutex_);
    Unit* u = findUnit(unitId);
    return u && u->state == UnitState::Ready;
}

bool Ads::isWrapperReady(const std::string& adWrapperId) {
    noteThread("isWrapperReady");
    std::lock_guard lock(mutex_);
    return findWrapper(adWrapperId) != nullptr;
}

void Ads::showInterstitial(const std::string& unitId, const std::string& /*scenePortal*/, AdShowCallbacks callbacks) {
    noteThread("showInterstitial");
    std::lock_guard lock(mutex_);
    show(unitId, findUnit(unitId), Kind::Interstitial, std::move(callbacks));
}

void Ads::showRewarded(const std::string& unitId, const std::string& /*scenePortal*/,
                       const std::string& /*subPortal*/, AdShowCallbacks callbacks) {
    noteThread("showRewarded");
    std::lock_guard lock(mutex_);
    show(unitId, findUnit(unitId), Kind::Rewarded, std::move(callbacks));
}

void Ads::showByWrapper(const std::string& adWrapperId, const AdPlacement& /*placement*/,
                        AdShowCallbacks callbacks) {
    noteThread("showByWrapper");
    std::lock_guard lock(mutex_);
    Unit* u = findWrapper(adWrapperId);
    // With no unit found, the wrapper id takes the unit id's place in the failure report; the kind
    // does not matter then, as show() refuses before reading it.
    show(u ? u->id : adWrapperId, u, u ? u->kind : Kind::Rewarded, std::move(callbacks));
}

void Ads::showRewardedBadge(const std::string& scenePortal, const std::string& subPortal) {
    std::lock_guard lock(mutex_);
    badges_.push() = {scenePortal, subPortal};
}

std::vector<AdPlacement> Ads::badgeViews() const {
    std::lock_guard lock(mutex_);
    return {badges_.begin(), badges_.end()};
}

void Ads::levelStart(const std::string& level) {
    std::lock_guard lock(mutex_);
    levels_.push() = {true, level, false};
    Log::infof("ads: level start {}", level);
}

void Ads::levelEnd(const std::string& level, bool success) {
    std::lock_guard lock(mutex_);
    levels_.push() = {false, level, success};
    Log::infof("ads: level end {} success={}", level, success);
}

std::vector<AdLevelReport> Ads::levelReports() const {
    std::lock_guard lock(mutex_);
    return {levels_.begin(), levels_.end()};
}

void Ads::requestStoragePermission() {
    std::lock_guard lock(mutex_);
    ++permissionRequests_;
}

int Ads::storagePermissionRequests() const {
    std::lock_guard lock(mutex_);
    return permissionRequests_;
}

void Ads::runOnUiThread(InplaceCallback fn) {
    std::lock_guard lock(mutex_);
    ui_.post(std::move(fn));
    wakeUp();
}

void Ads::pressClose() {
    std::lock_guard lock(mutex_);
    // Only noted here; the next advanceShow() acts on it. A press with no show on is dropped, so
    // it cannot close a later one.
    if (show_) closePressed_ = true;
}

void Ads::clickAd() {
    std::lock_guard lock(mutex_);
    if (show_) clickPressed_ = true;
}

bool Ads::showing() const {
    std::lock_guard lock(mutex_);
    return show_.has_value();
}

int Ads::offThreadCalls() const {
    std::lock_guard lock(mutex_);
    return offThread_;
}

// --- inside the lock ---

Ads::Unit& Ads::unit(const std::string& unitId, Kind kind) {
    if (Unit* u = findUnit(unitId)) return *u;
    Unit& u = units_.emplace_back();
    u.id = unitId;
    u.kind = kind;
    return u;
}

Ads::Unit* Ads::findUnit(const std::string& unitId) {
    for (Unit& u : units_)
        if (u.id == unitId) return &u;
    return nullptr;
}

// The state test matters: units that are not Ready have an empty wrapperId, which an empty
// argument would match.
Ads::Unit* Ads::findWrapper(const std::string& adWrapperId) {
    for (Unit& u : units_)
        if (u.state == UnitState::Ready && u.wrapperId == adWrapperId) return &u;
    return nullptr;
}

void Ads::load(const std::string& unitId, Kind kind, AdLoadCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    Unit& u = unit(unitId, kind);
    if (u.state == UnitState::Ready) {
        if (callbacks.onAdLoaded)
            ui_.post([cb = std::move(callbacks.onAdLoaded), id = u.id, w = u.wrapperId] { cb(id, w); });
    } else {
        // A load already under way is joined, not restarted: the new callbacks wait out what
        // remains of the first delay.
        if (u.state == UnitState::Idle) {
            u.state = UnitState::Loading;
            u.left = kLoadSeconds;
        }
        if (callbacks.onAdLoaded || callbacks.onAdError) u.waiting.push_back(std::move(callbacks));
    }
    wakeUp();
}

void Ads::show(const std::string& unitId, Unit* u, Kind kind, AdShowCallbacks callbacks) {
    // Copies the callback into the post, since `callbacks` belongs to show() and may be gone when
    // the UI thread runs it. Not to be used once `callbacks` has been moved from.
    auto fail = [&](int code, std::string message) {
        if (callbacks.onAdShowFailed)
            ui_.post([cb = callbacks.onAdShowFailed, unitId, code, message] { cb(unitId, code, message); });
        wakeUp();
    };
    // Checked before the unit is touched, so a request refused as busy leaves its loaded ad ready
    // for later.
    if (show_) return fail(kErrBusy, "another ad is showing");
    if (!u || u->state != UnitState::Ready) return fail(kErrNotReady, "ad not ready");
    // Shown or not, a loaded ad is spent.
    u->state = UnitState::Idle;
    u->wrapperId.clear();
    if (policy_ == AdPolicy::Fail) return fail(kErrShowFailed, "show failed");
    Show s;
    s.kind = kind;
    s.unitId = unitId;
    s.callbacks = std::move(callbacks);
    s.policy = policy_;
    s.left = kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    show_ = std::move(s);
    closePressed_ = false;
    clickPressed_ = false;
    wakeUp();
}

bool Ads::fills() {
    switch (policy_) {
        case AdPolicy::Never:
        case AdPolicy::NoFill: return false;
        // Only this policy draws from the generator. A draw of 9 fails (9 % 3 is 0), while 10 and
        // 11 fill.
        case AdPolicy::Flaky: return flakyRandom_() % kFlakyOneIn != 0;
        default: return true;
    }
}

void Ads::noteThread(const char* call) {
    if (ui_.onThread()) return;
    {
        std::lock_guard lock(mutex_);
        ++offThread_;
    }
    Log::errorf("ads: {} called off the UI thread", call);
}

void Ads::wakeUp() {
    // stepping_ means a frame() is posted or running, so several requests between frames share one
    // step instead of advancing time twice.
    if (stepping_) return;
    stepping_ = true;
    engine_.post([this] { frame(); });
}

void Ads::finishShow(bool rewarded) {
    // cb and id refer into show_, so the lambdas must copy what they need before the reset below.
    const AdShowCallbacks& cb = show_->callbacks;
    const std::string& id = show_->unitId;
    if (rewarded && cb.onAdRewarded) ui_.post([f = cb.onAdRewarded, id] { f(id, kSourceName); });
    if (cb.onAdClosed) ui_.post([f = cb.onAdClosed, id, rewarded] { f(id, kSourceName, rewarded); });
    show_.reset();
    closePressed_ = false;
    clickPressed_ = false;
}

void Ads::advanceLoads(float dt) {
    for (Unit& u : units_) {
        if (u.state != UnitState::Loading) continue;
        // With a steady dt of 0.25 s, left goes 0.5, 0.25, 0 and the load settles on the second
        // step.
        u.left -= dt;
        if (u.left > 0) continue;
        auto waiting = std::move(u.waiting);
        u.waiting.clear();
        if (fills()) {
            u.state = UnitState::Ready;
            u.wrapperId = "AW" + std::to_string(++nextWrapper_);
            for (auto& w : waiting)
                if (w.onAdLoaded) ui_.post([f = std::move(w.onAdLoaded), id = u.id, wid = u.wrapperId] { f(id, wid); });
        } else {
            u.state = UnitState::Idle;
            for (auto& w : waiting)
                if (w.onAdError) ui_.post([f = std::move(w.onAdError), id = u.id] { f(id, kErrNoFill, "no fill"); });
        }
    }
}

void Ads::advanceShow(float dt) {
    // A show still Opening is not on screen yet; its countdown starts on the step after
    // syncOverlay() opens it.
    if (!show_ || show_->phase != Phase::Running) return;
    if (clickPressed_ && show_->callbacks.onAdClicked)
        ui_.post([f = show_->callbacks.onAdClicked, id = show_->unitId] { f(id, kSourceName); });
    clickPressed_ = false;
    // Skip ends the show on its first running step; Watch ignores the button. The press is cleared
    // either way, so it does not linger.
    bool closeEarly = show_->policy == AdPolicy::Skip || (closePressed_ && show_->policy != AdPolicy::Watch);
    closePressed_ = false;
    if (closeEarly) return finishShow(false);
    show_->left -= dt;
    // Only a rewarded ad that runs out earns the reward; at a steady dt of 0.25 s its 5 s take
    // twenty running steps.
    if (show_->left <= 0) finishShow(show_->kind == Kind::Rewarded);
}

bool Ads::pending() const {
    // Work may be queued after this frame's drain, such as the impression syncOverlay() posts, and
    // needs another step to run.
    if (show_ || ui_.hasQueued() || overlay_->isOpen()) return true;
    for (const Unit& u : units_)
        if (u.state == UnitState::Loading) return true;
    return false;
}

// --- main thread ---

void Ads::frame() {
    float dt = engine_.time().unscaledDeltaTime();
    {
        std::lock_guard lock(mutex_);
        advanceLoads(dt);
        advanceShow(dt);
    }
    // Run without the lock: the main thread waits here while listeners on the UI thread may call
    // functions that take mutex_.
    ui_.drain();
    // Comes after the drain, so a show requested by a listener during it is opened in this same
    // frame.
    syncOverlay();
    std::lock_guard lock(mutex_);
    // Checked and cleared under one lock; otherwise a request arriving between the two would see
    // stepping_ still set, post nothing and be left without a step.
    if (pending())
        engine_.post([this] { frame(); });
    else
        stepping_ = false;
}

void Ads::syncOverlay() {
    bool opening = false;
    bool rewarded = false;
    int seconds = 0;
    {
        std::lock_guard lock(mutex_);
        if (show_) {
            if (show_->phase == Phase::Opening) {
                show_->phase = Phase::Running;
                opening = true;
                if (show_->callbacks.onAdImpression)
                    ui_.post([f = show_->callbacks.onAdImpression, id = show_->unitId] { f(id, kSourceName); });
            }
            rewarded = show_->kind == Kind::Rewarded;
            // Rounded up, so 4.2 s left reads 5. advanceShow() ends a show once nothing is left,
            // so zero below means that no show is on.
            seconds = static_cast<int>(std::ceil(show_->left));
        }
    }
    if (opening) overlay_->open(rewarded, [this] { pressClose(); }, [this] { clickAd(); });
    if (seconds > 0)
        overlay_->setCountdown(seconds);
    else if (overlay_->isOpen())
        overlay_->close();
}

}  // namespace eng::platform
