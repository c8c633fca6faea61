/*
 * Plays the duel's effects on request and reuses the ones that have finished. Init finds the
 * scene's templates and makes each the first member of its own pool, so it has to run before the
 * Show methods have anything to show. A particle request takes a stopped member or copies the
 * template, moves it into place and plays it. A coin flight works the same way, except that its
 * members count as free while their object is inactive.
 */
#include "game/duel/MgrEffect.h"

#include "game/core/FindOrLog.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/Log.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr eng::Vec3 kCoinAt{2.19f, 2.55f, 1.76f};
constexpr eng::Vec3 kReviveAt{6.66f, 0.1f, -2.34f};
constexpr float kCounterHeight = 573;  // the HUD coin counter's height at the reference size
}  // namespace

void MgrEffect::Init(std::function<void()> initComplete) {
    SingleBase::Init(std::move(initComplete));
    auto& engine = eng::Engine::current();
    // Without a UIRoot, power keeps its default of 1; a frame half as tall again as the reference
    // gives 1.5.
    if (eng::GameObject* ui = engine.find("UIRoot"))
        power = eng::RectTransform::frameOf(*ui).size().y / eng::Canvas::kHeight;
    EffectRoot = FindOrLog::scene("MgrEffect", "Root/EffectRoot");
    UIEffectRoot = FindOrLog::scene("MgrEffect", "UIRoot/effectRoot");
    coinPr = findEffect(EffectRoot.get(), "GoldCoin");
    revive = findEffect(EffectRoot.get(), "Revive");
    winPre = findEffect(UIEffectRoot.get(), "Win");
    if (eng::GameObject* ui = UIEffectRoot.get()) {
        if (eng::GameObject* burst = ui->find("SpawnCoin")) {
            auto* s = burst->addComponent<SpawnCoin>();
            // Set up before it is hidden; being inactive is then what marks it as free for
            // ShowUICoin.
            s->Init();
            burst->setActive(false);
            UIcoin = s;
            UICoin.emplace_back(s);
        } else {
            eng::Log::error("MgrEffect: no \"UIRoot/effectRoot/SpawnCoin\" in the scene");
        }
    }
    // The template is itself a pool member, so the first request plays it and needs no copy.
    if (coinPr) coins.push_back(coinPr);
    if (winPre) wins.push_back(winPre);
    if (revive) revives.push_back(revive);
}

eng::ParticleSystem* MgrEffect::findEffect(eng::GameObject* root, const char* name) {
    eng::GameObject* go = root ? root->find(name) : nullptr;
    eng::ParticleSystem* ps = go ? go->getComponent<eng::ParticleSystem>() : nullptr;
    if (!ps) eng::Log::errorf("MgrEffect: no particle effect \"{}\"", name);
    return ps;
}

eng::ParticleSystem* MgrEffect::take(Pool& pool, const eng::Weak<eng::ParticleSystem>& pre, eng::GameObject* parent) {
    // A member destroyed since it was pooled gives null here and is passed over.
    for (auto& w : pool)
        if (eng::ParticleSystem* ps = w.get(); ps && ps->isStopped()) return ps;
    eng::ParticleSystem* original = pre.get();
    if (!original) return nullptr;
    eng::GameObject* copy = eng::Engine::current().instantiate(*original->gameObject(), parent);
    auto* ps = copy->getComponent<eng::ParticleSystem>();
    pool.emplace_back(ps);
    return ps;
}

eng::ParticleSystem* MgrEffect::place(Pool& pool, const eng::Weak<eng::ParticleSystem>& pre, eng::GameObject* parent,
                                      eng::Vec3 at) {
    eng::ParticleSystem* ps = take(pool, pre, parent);
    if (ps) ps->transform().setLocalPosition(at);
    return ps;
}

// A hidden effect would stay stopped: show it first.
void MgrEffect::play(eng::ParticleSystem* ps) {
    if (!ps) return;
    ps->gameObject()->setActive(true);
    ps->play();
}

void MgrEffect::ShowCoin() { play(place(coins, coinPr, EffectRoot.get(), kCoinAt)); }

void MgrEffect::ShowRevive() { play(place(revives, revive, EffectRoot.get(), kReviveAt)); }

void MgrEffect::ShowWin() {
    // The position is set now, but the effect starts only when the routine's wait is over.
    if (eng::ParticleSystem* ps = place(wins, winPre, UIEffectRoot.get(), {0, 0, 0})) startRoutine(showwin(ps));
}

// The effect is held weakly because it may be destroyed during the wait; play then gets null and
// does nothing.
eng::Routine MgrEffect::showwin(eng::Weak<eng::ParticleSystem> ps) {
    co_await eng::WaitSeconds{0.5f};
    play(ps.get());
}

void MgrEffect::ShowUICoin() {
    SpawnCoin* member = nullptr;
    for (auto& w : UICoin)
        if (SpawnCoin* s = w.get(); s && !s->gameObject()->activeSelf()) {
            member = s;
            break;
        }
    if (member) {
        // Activating the member also claims it: a further call finds it active and looks past it.
        member->gameObject()->setActive(true);
    } else if (SpawnCoin* original = UIcoin.get()) {
        eng::GameObject* copy = eng::Engine::current().instantiate(*original->gameObject(), UIEffectRoot.get());
        member = copy->getComponent<SpawnCoin>();
        member->Init();
        UICoin.emplace_back(member);
    }
    if (!member) return;
    member->transform().setLocalPosition({0, 0, 0});
    // The end point rises with the interface's height: at power 1.5 it lies at 1.5 * 573 = 859.5.
    member->Show({0, 0, 0}, {7, power * kCounterHeight, 0});
}
