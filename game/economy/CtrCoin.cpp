/*
 * Runs one coin pickup from drop to payment. Show places the coin and its label at a random spot
 * and starts a routine that calls Collect after a wait. Collect raises the label, or adds the
 * value to a neighbour's label, and flies the coin up; the end of that flight hides the pickup and
 * pays Coin. Show first cancels the tweens of an earlier showing, since the landing callback reads
 * fields it is about to overwrite.
 */
#include "game/economy/CtrCoin.h"

#include "game/core/GuideHook.h"
#include "game/core/GuideSteps.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "game/duel/LabelBand.h"
#include "game/economy/MgrCoin.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kAutoCollect = 4;  // seconds of game time
// Pickups collected within this long of another (game seconds) whose labels would
// run into its label add their values to it instead of showing their own.
constexpr float kJoinWithin = 0.4f;
// How far round a rising label (canvas units) a new one counts as running into it.
constexpr float kJoinReach = 24;

eng::GameObject* labelOf(const eng::Weak<eng::Text>& t) { return t ? t->gameObject() : nullptr; }

// True once the tutorial lets dropped coins collect themselves.
bool tutorialCollectCoin() {
    // A guide that is up decides alone; the stored step is asked only when there is none.
    if (const GuideHook* g = GuideHook::Up()) return g->CollectCoin();
    return PlayerManager::instance().GuideStep() > guidestep::kTapCoins;
}

}  // namespace

void CtrCoin::Init() {
    eng::GameObject* go = gameObject();
    coinObj = go->child(0);
    eng::GameObject* label = go->child(1);
    text = label ? label->getComponentInChildren<eng::Text>(true) : nullptr;
    if (label) label->setActive(false);
    if (coinObj) coinObj->setActive(true);
}

// Kills both tweens and puts things back by hand: the label hidden, the coin at its local origin.
void CtrCoin::stopFlight() {
    if (!labelTween_.valid() && !flyTween_.valid()) return;
    labelTween_.kill();
    flyTween_.kill();
    if (eng::GameObject* label = labelOf(text)) label->setActive(false);
    if (coinObj) coinObj->transform().setLocalPosition({0, 0, 0});
}

void CtrCoin::Show(const BigInt& coin) {
    stopFlight();
    Coin = coin;
    collected = false;
    writeLabel(coin);
    PlayerManager& pm = PlayerManager::instance();
    // Collect_Coin grows at the drop, before the coin is collected or paid.
    pm.Collect_Coin = pm.Collect_Coin + coin;

    auto& random = eng::Engine::current().random();
    const bool pastFirstSteps = pm.GuideStep() > guidestep::kTapCoins;
    const float x = pastFirstSteps ? random.range(-2.0f, 10.0f) : random.range(3.0f, 7.6f);
    const float z = pastFirstSteps ? random.range(-7.0f, 7.0f) : random.range(3.0f, 5.2f);
    const eng::Vec3 spot{x, 0.5f, z};
    if (coinObj) coinObj->transform().setLocalPosition(spot);
    if (eng::GameObject* label = labelOf(text)) label->transform().setLocalPosition(spot);

    startRoutine(pastFirstSteps ? CollectAuto() : CollectAutoOnGuide());
}

eng::Routine CtrCoin::CollectAuto() {
    co_await eng::WaitSeconds{kAutoCollect};
    Collect();
}

eng::Routine CtrCoin::CollectAutoOnGuide() {
    co_await eng::WaitUntil{tutorialCollectCoin};
    Collect();
}

void CtrCoin::writeLabel(const BigInt& total) {
    labelTotal_ = total;
    if (eng::Text* t = text.get()) {
        label_.assign("<color=#ffd012>$</color>");
        label_ += total.ToString();
        t->setText(label_);
    }
}

// The age counts from when this label began to rise, and later joins do not renew it: with seconds
// at 0.4, a label raised at 10.0 takes a coin at 10.3 but not one at 10.5.
bool CtrCoin::labelJoins(const eng::Rect& drawn, float seconds, LabelBand::Placed& placed) const {
    const eng::Text* t = text.get();
    if (!t || !t->gameObject()->activeSelf() || eng::Engine::current().time().time() - labelSince_ > seconds)
        return false;
    const auto own = LabelBand::worldTextRect(*t, placed);
    if (!own) return false;
    // Widened by kJoinReach on every side: a label 50 wide at x 100 reaches from 76 to 174, so a
    // new one starting at 170 overlaps it sideways.
    const eng::Rect reach{own->x - kJoinReach, own->y - kJoinReach, own->width + 2 * kJoinReach,
                          own->height + 2 * kJoinReach};
    return reach.x < drawn.xMax() && drawn.x < reach.xMax() && reach.y < drawn.yMax() && drawn.y < reach.yMax();
}

// Only the shown figure is summed. A 7 joining a 5 reads 12, while each pickup still pays its own
// Coin.
void CtrCoin::addToLabel(const BigInt& coin) { writeLabel(labelTotal_ + coin); }

eng::Routine CtrCoin::FadeLabel() {
    // The weak text is fetched again after each wait, as it may be gone by the next frame; the
    // loop ends once the label is hidden.
    for (eng::Text* t = text.get(); t && t->gameObject()->activeSelf(); t = text.get()) {
        if (LabelBand::drawing()) {
            const auto drawn = LabelBand::worldTextRect(*t);
            t->setFade(drawn ? LabelBand::fadeFor(*drawn) : 0);
        }
        co_await eng::EndOfFrame{};
    }
}

void CtrCoin::Collect() {
    if (collected) return;
    // Set at once, so a tap and the waiting routine cannot both start a flight.
    collected = true;
    // Taken at collection, not at the drop: a rebirth cancels the payment only if it happens while
    // the coin flies.
    rebirthCount = PlayerData::instance().rebirthCount;
    if (eng::GameObject* label = labelOf(text)) {
        CtrCoin* joined = nullptr;
        if (const auto drawn = LabelBand::worldTextRect(*text)) {
            MgrCoin* coins = MgrCoin::instance();
            // Used when labelPlaces is shorter than coins: the test still runs, but the place is
            // not kept after this call.
            LabelBand::Placed unkept;
            for (size_t i = 0; i < coins->coins.size(); ++i)
                if (CtrCoin* c = coins->coins[i].get(); c && c != this &&
                    c->labelJoins(*drawn, kJoinWithin, i < coins->labelPlaces.size() ? coins->labelPlaces[i] : unkept)) {
                    joined = c;
                    break;
                }
        }
        if (joined) {
            joined->addToLabel(Coin);
        } else {
            label->setActive(true);
            labelSince_ = eng::Engine::current().time().time();
            labelTween_ = eng::Tweens::moveLocalY(label, 2.5f, 1.0f).onComplete([label] {
                label->transform().setLocalPosition({0, 0, 0});
                label->setActive(false);
            });
            startRoutine(FadeLabel());
        }
    }
    if (GuideHook* g = GuideHook::Up()) g->ClickCoin();
    PlayerManager::instance().Vibbation();

    // With a weak handle the landing does nothing if the pickup was destroyed in flight.
    eng::Weak<CtrCoin> self(this);
    flyTween_ = eng::Tweens::moveLocal(coinObj.get(), {0, 16, 0}, 1.0f)
                    .setEase(eng::Ease::InCubic)
                    .onComplete([self] {
                        CtrCoin* c = self.get();
                        if (!c) return;
                        c->gameObject()->setActive(false);
                        if (c->coinObj) c->coinObj->transform().setLocalPosition({0, 0, 0});
                        if (PlayerData::instance().rebirthCount == c->rebirthCount)
                            PlayerManager::instance().ChangeMoney(c->Coin, true);
                    });
}
