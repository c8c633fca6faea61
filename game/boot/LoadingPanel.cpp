/*
 * Shows a captioned cover and hides it again from update once its opening animation is almost
 * done. Init finds the animator and the caption and has to run before Show; without an animator
 * nothing here hides the panel.
 */
#include "game/boot/LoadingPanel.h"

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

void LoadingPanel::Init() {
    ani = gameObject()->getComponent<eng::Animator>();
    eng::Animator* a = ani.get();
    if (!a) eng::Log::errorf("LoadingPanel: no animator on {}", gameObject()->path());
    if (a) {
        a->setEnabled(true);
        // The curtain lifts on real time: a popup opened under it stops the
        // game clock, and must not keep the curtain down over itself.
        a->setUnscaledTime(true);
        referenceSlide_ = a->sharedController();
        slideHeight_ = eng::Canvas::kHeight;
    }
    eng::GameObject* label = gameObject()->find("title");
    title = label ? label->getComponent<eng::Text>() : nullptr;
    if (!title) eng::Log::errorf("LoadingPanel: no \"title\" under {}", gameObject()->path());
}

void LoadingPanel::Show(const std::string& str) {
    if (eng::Text* t = title.get()) t->setText(str);
    // Fitted only while hidden, so a slide already running is not swapped midway.
    if (!gameObject()->activeSelf()) fitSlide();
    gameObject()->setActive(true);
}

void LoadingPanel::fitSlide() {
    eng::Animator* a = ani.get();
    const float height = eng::Canvas::height();
    if (!a || !referenceSlide_ || height == slideHeight_) return;
    slideHeight_ = height;
    // Scaling starts from the kept reference, so stretches never add up: a canvas 1.25 times the
    // reference height multiplies y by 1.25 and leaves x and z alone.
    a->setController(height == eng::Canvas::kHeight
                         ? referenceSlide_
                         : referenceSlide_->withPositionsScaled({1, height / eng::Canvas::kHeight, 1}));
}

void LoadingPanel::update() {
    const eng::Animator* a = ani.get();
    // The state name is checked too, so progress in another state does not close the panel.
    if (a && a->normalizedTime() >= 0.99f && a->currentStateName() == aniName) gameObject()->setActive(false);
}
