#include "game/economy/CtrCoin.h"

#include "game/core/GuideHook.h"
#include "game/core/GuideSteps.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kAutoCollect = 4;  // seconds of game time

eng::GameObject* labelOf(const eng::Weak<eng::Text>& t) { return t ? t->gameObject() : nullptr; }

// True once the tutorial lets dropped coins collect themselves.
bool tutorialCollectCoin() {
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
    if (eng::Text* t = text.get()) {
        label_.assign("<color=#ffd012>$</color>");
        label_ += coin.ToString();
        t->setText(label_);
    }
    PlayerManager& pm = PlayerManager::instance();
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

void CtrCoin::Collect() {
    if (collected) return;
    collected = true;
    eng::GameObject* label = labelOf(text);
    if (label) label->setActive(true);
    rebirthCount = PlayerData::instance().rebirthCount;
    labelTween_ = eng::Tweens::moveLocalY(label, 2.5f, 1.0f).onComplete([label] {
        label->transform().setLocalPosition({0, 0, 0});
        label->setActive(false);
    });
    if (GuideHook* g = GuideHook::Up()) g->ClickCoin();
    PlayerManager::instance().Vibbation();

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
