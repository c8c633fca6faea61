#pragma once
#include "engine/tween/TweenRef.h"


namespace eng {

// A handle to a sequence: tweens, pauses and callbacks laid out on one
// timeline, made by Tweens::sequence(). A tween added to a sequence leaves the
// manager and plays on the sequence's clock; add tweens right after making
// them (one that has already moved is left alone). A sequence that has been
// added to another takes no more parts. Parts can be added while it plays; a
// sequence with nothing in it completes in its first tween phase.
class TweenSequence : public TweenRef {
public:
    TweenSequence() = default;
    explicit TweenSequence(Tween* sequence) : TweenRef(sequence) {}

    // Adds `tween` after everything added so far.
    TweenSequence& append(const TweenRef& tween);
    // Adds `tween` at the start of the part added last.
    TweenSequence& join(const TweenRef& tween);
    // Adds `tween` at `at` seconds from the sequence's start.
    TweenSequence& insert(float at, const TweenRef& tween);
    // Adds a pause after everything added so far.
    TweenSequence& appendInterval(float seconds);
    // Adds a callback after everything added so far.
    TweenSequence& appendCallback(TweenCallback fn);

private:
    // The sequence, if it can take parts now.
    Tween* open() const;
    void add(float at, const TweenRef& tween);
};

}  // namespace eng
