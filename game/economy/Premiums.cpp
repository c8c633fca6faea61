/*
 * Runs the bonus star as a cycle: the clock in DoUpdate100 calls show(), then either ShowPre times
 * the star out or ShowUI takes the tap, and both end in hide(). canShow and timer carry the cycle:
 * the clock clears canShow when it fires, and hide() sets it again and zeroes the timer, so the
 * next wait starts when the star goes. ShowUI also settles the offer kind and raises it through
 * MgrMsg::PremiumsTapped.
 */
#include "game/economy/Premiums.h"

#include "game/core/FindOrLog.h"
#include "game/core/GuideHook.h"
#include "game/core/GuideSteps.h"
#include "game/core/MgrMsg.h"
#include "game/data/PlayerManager.h"
#include "game/economy/premiumsType.h"
#include "game/services/AnalyticsMgr.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace {

PlayerManager& pm() { return PlayerManager::instance(); }

void setActive(const eng::Weak<eng::GameObject>& w, bool on) {
    if (eng::GameObject* go = w.get()) go->setActive(on);
}

}  // namespace

void Premiums::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    premiumstr = FindOrLog::scene("Premiums", "Root/PremiumsRoot/star");
    if (eng::GameObject* star = premiumstr.get()) {
        const auto& kids = star->children();
        // Comparing i + 1 keeps an empty child list from wrapping the unsigned size; six children
        // give five looks.
        for (size_t i = 0; i + 1 < kids.size(); ++i) pres.emplace_back(kids[i].get());
        if (!pres.empty()) premiums = pres.front();
        star->setActive(false);
    }
    inited = true;
}

// From the fans step on the clock runs and the star goes away untapped.
void Premiums::DoUpdate100(float deltaTime) {
    if (pm().GuideStep() < guidestep::kFansOffer) return;
    timer += deltaTime;
    if (timer >= kShowAfter && canShow) {
        canShow = false;
        show();
    }
}

void Premiums::show() {
    eng::GameObject* star = premiumstr.get();
    if (!star) return;
    setActive(premiums, false);
    const int looks = std::min(kLooks, static_cast<int>(pres.size()));
    if (looks > 0) premiums = pres[static_cast<size_t>(eng::Engine::current().random().range(0, looks))];
    setActive(premiums, true);
    star->setActive(true);
    // Before the fans step no timeout is started, so the star stays up until it is tapped.
    if (pm().GuideStep() >= guidestep::kFansOffer) {
        stopRoutine(showPre_);
        showPre_ = startRoutine(ShowPre());
    } else if (eng::Animator* ani = star->getComponent<eng::Animator>()) {
        ani->play("stratGurde");
    }
}

eng::Routine Premiums::ShowPre() {
    co_await eng::WaitSeconds{kStay};
    if (!shown()) co_return;
    AnalyticsMgr::instance().AppEventsPreminus(pm().level_boss());
    hide();
}

void Premiums::hide() {
    setActive(premiumstr, false);
    canShow = true;
    timer = 0;
}

bool Premiums::shown() const {
    const eng::GameObject* star = premiumstr.get();
    return star && star->activeSelf();
}

void Premiums::ShowUI() {
    // Stopped first, so that this star's routine cannot report and hide a later one.
    stopRoutine(showPre_);
    hide();
    int kind = GetRandom();
    if (pm().GuideStep() < guidestep::kFansOffer) {
        kind = static_cast<int>(premiumsType::doubleATK);
        if (GuideHook* g = GuideHook::Up()) g->ClickPremiums();
    } else if (pm().Guid_premiumsDiamond()) {
        kind = static_cast<int>(premiumsType::Diamond);
        pm().setGuid_premiumsDiamond(false);
    }
    // Forced kinds are remembered too, so the next draw leaves them out.
    lastIndex = kind;
    MgrMsg::PremiumsTapped.raise(kind);
}

// Draws from a list that holds each id as often as its weight. After kind 0 the list has
// 23+23+23+8 = 77 entries, 8 of them kind 4; after kind 4 the other four have 23 of 92 each.
// lastIndex serves as a position, which works because indexs_Id lists the ids in order from 0.
int Premiums::GetRandom() {
    probability_use.assign(probability.begin(), probability.end());
    indexs_use.assign(indexs_Id.begin(), indexs_Id.end());
    if (lastIndex >= 0 && lastIndex < static_cast<int>(indexs_use.size())) {
        probability_use.erase(probability_use.begin() + lastIndex);
        indexs_use.erase(indexs_use.begin() + lastIndex);
    }
    indexs.clear();
    for (size_t i = 0; i < indexs_use.size(); ++i) indexs.insert(indexs.end(), probability_use[i], indexs_use[i]);
    return indexs[static_cast<size_t>(eng::Engine::current().random().range(0, static_cast<int>(indexs.size())))];
}
