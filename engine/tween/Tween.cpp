/*
 * Plays a tween or a whole sequence by moving a play head. advance adds the frame's time and goTo
 * applies the position: a piece is eased onto its target, while a sequence passes the time left
 * after each part's start down to that part. Reaching the end runs finish, which may kill the
 * tween. Callbacks can re-enter this code, so state flags are set before a callback runs and
 * killed_ is checked after it.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenPiece.h"

#include <algorithm>
#include <utility>

namespace eng {

Tween::Tween(TweenManager& manager, GameObject* target, float duration, std::unique_ptr<TweenPiece> piece)
    : manager_(&manager),
      target_(target),
      hasTarget_(true),
      piece_(std::move(piece)),
      duration_(std::max(0.0f, duration)) {}

Tween::Tween(TweenManager& manager) : manager_(&manager) {}

Tween::~Tween() = default;

// Worked out afresh on each call, so parts added by a callback extend the sequence. A nested
// tween's delay counts towards its end.
float Tween::playLength() const {
    if (piece_) return duration_;
    float end = pauseEnd_;
    for (auto& p : parts_) end = std::max(end, p->at + (p->tween ? p->tween->length() : 0.0f));
    return end;
}

void Tween::advance(float dt) {
    if (killed_ || complete_) return;
    if (!targetsAlive() || !goTo(position_ + dt)) kill(false);
}

bool Tween::targetLost() const { return hasTarget_ && (!target_ || target_->destroying()); }

bool Tween::targetsAlive() const {
    // A part that has finished no longer needs its target, so losing that target does not kill the
    // sequence.
    if (complete_ || killed_) return true;
    if (piece_) return !targetLost();
    for (auto& p : parts_)
        if (p->tween && !p->tween->targetsAlive()) return false;
    return true;
}

bool Tween::goTo(float time) {
    if (killed_ || complete_) return true;
    position_ = time;
    if (time < delay_) return true;
    if (targetLost()) return false;
    float local = time - delay_;
    if (piece_) {
        Transform& tf = target_->transform();
        if (!started_) {
            started_ = true;
            piece_->begin(tf);
        }
        // With a delay of 1 and a duration of 2, time 2 gives local 1 and t = 0.5, which OutQuad
        // eases to 0.75. A zero duration jumps straight to the end.
        piece_->apply(tf, easeValue(ease_, duration_ > 0 ? local / duration_ : 1.0f));
    } else {
        started_ = true;
        if (!playParts(local)) return false;
        if (killed_) return true;
    }
    if (local >= playLength()) finish();
    return true;
}

bool Tween::playParts(float local) {
    // Index loop over boxed parts: callbacks may add parts or kill the sequence.
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part* p = parts_[i].get();
        // Parts are sorted by start, so nothing after this one is due either.
        if (p->at > local) break;
        if (p->tween) {
            if (!p->tween->goTo(local - p->at)) return false;
        } else if (p->callback && !p->fired) {
            // Marked before the call: a callback that kills the sequence with completion plays
            // these parts again and must not fire itself twice.
            p->fired = true;
            p->callback();
        }
        if (killed_) return true;
    }
    return true;
}

void Tween::finish() {
    complete_ = true;
    // The callback is moved out of the member before it runs, so it runs once and may set a new
    // one.
    if (onComplete_) std::exchange(onComplete_, nullptr)();
    if (autoKill_ && !nested_) kill(false);
}

void Tween::kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        // The larger value keeps the play head from moving back when it is already past the end.
        goTo(std::max(position_, length()));
        if (killed_) return;  // completing killed it already
    }
    killed_ = true;
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i]->tween) parts_[i]->tween->kill(false);
    if (onKill_) std::exchange(onKill_, nullptr)();
}

void Tween::insert(std::unique_ptr<Part> part) {
    lastStart_ = part->at;
    // upper_bound puts a part after those with the same start, so they run in the order added.
    auto it = std::upper_bound(parts_.begin(), parts_.end(), part->at,
                               [](float at, const std::unique_ptr<Part>& p) { return at < p->at; });
    parts_.insert(it, std::move(part));
}

void Tween::addPart(float at, std::unique_ptr<Tween> tween) {
    tween->nested_ = true;
    auto part = std::make_unique<Part>();
    part->at = std::max(0.0f, at);
    part->tween = std::move(tween);
    insert(std::move(part));
}

void Tween::addCallback(float at, TweenCallback fn) {
    auto part = std::make_unique<Part>();
    part->at = std::max(0.0f, at);
    part->callback = std::move(fn);
    insert(std::move(part));
}

void Tween::addPause(float at, float seconds) {
    // A pause adds no part; it only moves the last start and pushes the sequence's end out. A
    // pause of 2 at 3 makes the sequence last at least 5.
    lastStart_ = std::max(0.0f, at);
    pauseEnd_ = std::max(pauseEnd_, lastStart_ + std::max(0.0f, seconds));
}

}  // namespace eng
