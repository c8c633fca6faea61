/*
 * Forwards calls from a weak handle to its tween. The setters and kill() go through live(), which
 * gives null once the tween is gone or killed, so late calls do nothing and chains still work.
 */
#include "engine/tween/TweenRef.h"

namespace eng {

Tween* TweenRef::live() const {
    Tween* t = tween_.get();
    return t && !t->killed() ? t : nullptr;
}

// Reads the weak pointer without live(), so a killed tween that still exists can report that it
// completed.
bool TweenRef::isComplete() const {
    Tween* t = tween_.get();
    return t && t->complete();
}

TweenRef& TweenRef::setEase(Ease ease) {
    if (Tween* t = live()) t->setEase(ease);
    return *this;
}

TweenRef& TweenRef::setDelay(float seconds) {
    if (Tween* t = live()) t->setDelay(seconds);
    return *this;
}

TweenRef& TweenRef::setUnscaled(bool on) {
    if (Tween* t = live()) t->setUnscaled(on);
    return *this;
}

TweenRef& TweenRef::setAutoKill(bool on) {
    if (Tween* t = live()) t->setAutoKill(on);
    return *this;
}

TweenRef& TweenRef::onComplete(TweenCallback fn) {
    if (Tween* t = live()) t->setOnComplete(std::move(fn));
    return *this;
}

TweenRef& TweenRef::onKill(TweenCallback fn) {
    if (Tween* t = live()) t->setOnKill(std::move(fn));
    return *this;
}

void TweenRef::kill(bool complete) {
    if (Tween* t = live()) t->kill(complete);
}

}  // namespace eng
