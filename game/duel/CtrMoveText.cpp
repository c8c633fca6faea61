#include "game/duel/CtrMoveText.h"

#include "game/duel/LabelBand.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
constexpr eng::Vec3 kStart{0, 3, 0};
constexpr float kTop = 6;
constexpr float kRise = 1;
}  // namespace

void CtrMoveText::Init() {
    pending = false;
    text = gameObject()->getComponent<eng::Text>();
    transform().setLocalPosition(kStart);
}

void CtrMoveText::Show(std::string_view value) {
    pending = false;
    if (eng::Text* t = text.get()) t->setText(value);
    Fade();
    eng::GameObject* go = gameObject();
    eng::Tweens::moveLocalY(go, kTop, kRise).onComplete([go] {
        go->setActive(false);
        go->transform().setLocalPosition(kStart);
    });
}

bool CtrMoveText::isFree() const { return !pending && !gameObject()->activeSelf(); }

void CtrMoveText::Fade() {
    eng::Text* t = text.get();
    if (!t) return;
    const auto drawn = LabelBand::numberRect(*gameObject());
    t->setFade(drawn ? LabelBand::fadeFor(*drawn) : 0);
}
