#pragma once
#include "game/core/SingleMono.h"
#include "game/duel/LabelBand.h"
#include "game/economy/CtrCoin.h"
#include "engine/world/Physics.h"
#include "engine/world/Ray.h"

#include <optional>
#include <vector>

// The coin pickups: drops a reward as ten pickups and collects the ones a tap
// lands on. The pool starts from the scene's "Root/coinRoot/gold".
class MgrCoin : public SingleMono<MgrCoin> {
public:
    eng::Weak<CtrCoin> preCoin;
    std::vector<eng::Weak<CtrCoin>> coins;
    // Where each pickup's rising label is, by the pickup's place in `coins` (see CtrCoin::labelJoins).
    std::vector<LabelBand::Placed> labelPlaces;
    std::optional<eng::RaycastHit> hit;
    std::vector<eng::RaycastHit> hits;
    eng::Ray ray;

    void Init(std::function<void()> initComplete) override;
    // Ten pickups worth a tenth of `coin` each (three times that under the
    // triple-coin boost); the remainder of the division is not paid.
    void CreatCoins(const BigInt& coin);
    // What the ten pickups of CreatCoins(coin) pay together, boost and fan included.
    static BigInt Payout(const BigInt& coin);
    // One pickup worth `coin`.
    void Creatcoin(const BigInt& coin);
    // The coins the loaded record left on the floor land again.
    void LandWaiting();
    // Every pickup vanishes; flights under way pay nothing.
    void Rebrith();
    // Appends the value of every pickup shown and not yet paid (flying ones
    // too: they pay when their flight ends).
    void Waiting(std::vector<BigInt>& out) const;

    // The tap check.
    void update() override;

private:
    static BigInt PickupValue(const BigInt& coin);
    static void collectAt(const eng::RaycastHit& h);
};
