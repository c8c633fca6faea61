/*
 * Turns a reward into pooled coin pickups and collects those a tap's ray hits. CreatCoins splits
 * the amount through PickupValue and hands each share to Creatcoin, which reuses an inactive
 * pickup or clones the scene's original. A pickup's active flag carries the pool's state: active
 * means shown and not yet finished, so Waiting, reuse and Rebrith all work through it. Init has to
 * find the original first, since without it there is nothing to clone.
 */
#include "game/economy/MgrCoin.h"

#include "game/core/FindOrLog.h"
#include "game/core/GuideSteps.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/CtrSkill.h"
#include "game/duel/MgrEffect.h"
#include "game/economy/Fans_MoreCoin.h"
#include "game/economy/ModelFans.h"
#include "game/economy/Premiums.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"

namespace {

constexpr int kPickups = 10;

bool tripleCoinUsed() { return CtrSkill::exists() && CtrSkill::instance()->_tripleCoin.used; }

bool tagged(const eng::RaycastHit& h, std::string_view tag) { return h.collider && h.collider->compareTag(tag); }

}  // namespace

void MgrCoin::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    eng::GameObject* gold = FindOrLog::scene("MgrCoin", "Root/coinRoot/gold");
    if (!gold) return;
    auto* c = gold->addComponent<CtrCoin>();
    c->Init();
    gold->setActive(false);
    preCoin = c;
    coins.emplace_back(c);
    labelPlaces.resize(coins.size());
    // exists() is tested at the time of the call, so a call made while there is no coin manager
    // appends nothing.
    PlayerData::instance().pickupsWaiting = [](std::vector<BigInt>& out) {
        if (exists()) instance()->Waiting(out);
    };
    // Must come last: landing a coin needs preCoin and the pool set up above.
    LandWaiting();
}

void MgrCoin::LandWaiting() {
    // As they were: the boosts and the fan bonus were applied when they first dropped.
    PlayerData& data = PlayerData::instance();
    // The list is taken out and cleared before anything lands, so a second call finds it empty and
    // no coin lands twice.
    std::vector<BigInt> waiting = std::move(data.coinsWaiting);
    data.coinsWaiting.clear();
    for (const BigInt& coin : waiting) Creatcoin(coin);
}

void MgrCoin::Waiting(std::vector<BigInt>& out) const {
    for (const auto& w : coins)
        if (const CtrCoin* c = w.get(); c && c->gameObject()->activeSelf()) out.push_back(c->Coin);
}

BigInt MgrCoin::PickupValue(const BigInt& coin) {
    // A coin of 1000 under the triple boost with a fan rate of 0.05 becomes 3000, then about 3150,
    // so each pickup is worth about 315.
    BigInt amount = tripleCoinUsed() ? coin * 3 : coin;
    // The more-income fan pays on every drop.
    amount = amount * (1.0f + ModelFans::RateOf(Fans_MoreCoin::kId));
    return amount / kPickups;
}

// Multiplies the rounded share back up, so it matches what is really paid: 1009 without any bonus
// gives shares of 100 and a payout of 1000.
BigInt MgrCoin::Payout(const BigInt& coin) { return PickupValue(coin) * kPickups; }

void MgrCoin::CreatCoins(const BigInt& coin) {
    MgrEffect::instance()->ShowCoin();
    const BigInt each = PickupValue(coin);
    for (int i = 0; i < kPickups; ++i) Creatcoin(each);
}

void MgrCoin::Creatcoin(const BigInt& coin) {
    CtrCoin* pickup = nullptr;
    for (auto& w : coins)
        if (CtrCoin* c = w.get(); c && !c->gameObject()->activeSelf()) {
            pickup = c;
            break;
        }
    if (!pickup) {
        CtrCoin* original = preCoin.get();
        if (!original) return;
        eng::GameObject* copy =
            eng::Engine::current().instantiate(*original->gameObject(), original->gameObject()->parent());
        pickup = copy->getComponent<CtrCoin>();
        pickup->Init();
        coins.emplace_back(pickup);
        // labelPlaces is indexed by a pickup's place in `coins`, so the two must grow together.
        labelPlaces.resize(coins.size());
    }
    pickup->gameObject()->setActive(true);
    pickup->Show(coin);
}

void MgrCoin::Rebrith() {
    for (auto& w : coins)
        if (CtrCoin* c = w.get()) c->gameObject()->setActive(false);
}

void MgrCoin::collectAt(const eng::RaycastHit& h) {
    eng::GameObject* parent = h.gameObject ? h.gameObject->parent() : nullptr;
    CtrCoin* c = parent ? parent->getComponent<CtrCoin>() : nullptr;
    // The collider sits on a child of the pickup, hence the parent lookup. A pickup in flight is
    // still active and can be hit again; `collected` keeps it from being counted and collected
    // twice.
    if (!c || c->collected) return;
    ++PlayerManager::instance().ClickCount_Coin;
    c->Collect();
}

void MgrCoin::update() {
    auto& input = engine().input();
    if (!input.pointerDown()) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vec2 at = input.pointerPosition();
    // The frame's first Down event gives the place of the press, as the pointer may have moved on
    // since; the current position is only the fallback.
    for (auto& e : input.pointerEvents())
        if (e.kind == eng::PointerEvent::Kind::Down) {
            at = e.position;
            break;
        }
    ray = cam->screenPointToRay(at);
    // One cast serves both: the nearest hit is the first of all of them.
    eng::Physics::raycastAll(ray, hits);
    hit.reset();
    if (!hits.empty()) hit = hits.front();

    PlayerManager& pm = PlayerManager::instance();
    // In this guide step only the nearest hit counts, so a coin behind something else stays.
    // Otherwise one tap collects every coin along the ray.
    if (pm.isGuide() && pm.GuideStep() == guidestep::kTapCoins) {
        if (!hit) return;
        if (tagged(*hit, "coin")) collectAt(*hit);
    } else {
        for (auto& h : hits)
            if (tagged(h, "coin")) collectAt(h);
    }
    if (hit && tagged(*hit, "Premiums")) Premiums::instance()->ShowUI();
}
