/*
 * Lays tweens, pauses and callbacks on a sequence's timeline. Each call checks open() first, so it
 * does nothing once the sequence is killed or nested. Adding a tween moves its ownership from the
 * manager into the sequence.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenManager.h"

namespace eng {

Tween* TweenSequence::open() const {
    Tween* seq = live();
    return seq && seq->isSequence() && !seq->nested() ? seq : nullptr;
}

void TweenSequence::add(float at, const TweenRef& tween) {
    Tween* seq = open();
    Tween* t = tween.live();
    // Refuses the sequence itself, a tween that is already nested or has moved, and one that
    // belongs to another manager.
    if (!seq || !t || t == seq || t->nested() || t->touched() || &t->manager() != &seq->manager()) return;
    if (auto owned = seq->manager().take(t)) seq->addPart(at, std::move(owned));
}

TweenSequence& TweenSequence::append(const TweenRef& tween) {
    if (Tween* seq = open()) add(seq->playLength(), tween);
    return *this;
}

TweenSequence& TweenSequence::join(const TweenRef& tween) {
    // Starts alongside the last part, where append() starts at the end of the timeline.
    if (Tween* seq = open()) add(seq->lastPartStart(), tween);
    return *this;
}

TweenSequence& TweenSequence::insert(float at, const TweenRef& tween) {
    add(at, tween);
    return *this;
}

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (Tween* seq = open()) seq->addPause(seq->playLength(), seconds);
    return *this;
}

TweenSequence& TweenSequence::appendCallback(TweenCallback fn) {
    if (Tween* seq = open()) seq->addCallback(seq->playLength(), std::move(fn));
    return *this;
}

}  // namespace eng
