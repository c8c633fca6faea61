#include "game/duel/CtrMoveText.h"

#include "game/duel/LabelBand.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr eng::Vec3 kStart{0, 3, 0};
constexpr float kTop = 6;
constexpr float kRise = 1;
// Lanes side by side, a number's width apart (local units of the bar group): the middle first.
constexpr std::array<float, 3> kLanes{0, 5, -5};
// An earlier number in a lane keeps a later one out until its eased rise, slowing as it ends,
// can no longer be caught up: the gap left at its end, 3 t^2 after t seconds, is a number's height.
constexpr double kCrowdedFor = 0.75;
}  // namespace

void CtrMoveText::Init() {
    pending = false;
    text = gameObject()->getComponent<eng::Text>();
    transform().setLocalPosition(kStart);
}

void CtrMoveText::Show(std::string_view value) {
    pending = false;
    if (eng::Text* t = text.get()) t->setText(value);
    const double now = eng::Engine::current().time().time();
    transform().setLocalPosition({freeLane(now), kStart.y, kStart.z});
    shownAt_ = now;
    Fade();
    eng::GameObject* go = gameObject();
    eng::Tweens::moveLocalY(go, kTop, kRise).onComplete([go] {
        go->setActive(false);
        go->transform().setLocalPosition(kStart);
    });
}

bool CtrMoveText::isFree() const { return !pending && !gameObject()->activeSelf(); }

float CtrMoveText::freeLane(double now) const {
    // The age of the youngest rising sibling in each lane; the first lane clear long enough
    // wins, else the one cleared longest.
    std::array<double, kLanes.size()> youngest;
    youngest.fill(kCrowdedFor);
    for (const auto& c : gameObject()->parent()->children()) {
        const CtrMoveText* other = c->getComponent<CtrMoveText>();
        if (!other || other == this || !c->activeSelf()) continue;
        const float x = c->transform().localPosition().x;
        for (size_t i = 0; i < kLanes.size(); ++i)
            if (std::abs(x - kLanes[i]) < 0.5f) youngest[i] = std::min(youngest[i], now - other->shownAt_);
    }
    size_t best = 0;
    for (size_t i = 0; i < kLanes.size(); ++i) {
        if (youngest[i] >= kCrowdedFor) return kLanes[i];
        if (youngest[i] > youngest[best]) best = i;
    }
    return kLanes[best];
}

void CtrMoveText::Fade() {
    eng::Text* t = text.get();
    if (!t || !LabelBand::drawing()) return;
    const auto drawn = LabelBand::numberRect(*gameObject());
    t->setFade(drawn ? LabelBand::fadeFor(*drawn) : 0);
}
