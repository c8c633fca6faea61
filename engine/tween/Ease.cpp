/*
 * Computes eased progress from a small set of "in" curves. The "out" and "in-out" forms are mostly
 * derived by mirroring or by joining two half-size copies; bounce and elastic are written as "out"
 * curves and mirrored the other way. easeValue handles both ends itself, so the curves only see t
 * strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// Larger than kBack because inOut halves the curve's height, and the overshoot with it.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at 1. Since n is d squared, the first reaches 1 at t = 1 / d; the later
// ones dip to 0.75, 0.9375 and 0.984375 at their middles.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 1 the formula gives about 1.0005, not 1, so it relies on easeValue to land exactly.
float outElastic(float t) { return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1; }

// Each half runs the curve at double speed and half height. With inQuad, t = 0.75 gives 1 - 0.25 /
// 2 = 0.875.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
float inBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float inBackInOut(float t) { return (kBackInOut + 1) * t * t * t - kBackInOut * t * t; }
float inElastic(float t) { return 1 - outElastic(1 - t); }
float inBounce(float t) { return 1 - outBounce(1 - t); }

// "Out" is the "in" curve mirrored through the centre.
float mirror(float t, float (*in)(float)) { return 1 - in(1 - t); }

}  // namespace

float easeValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return inQuad(t);
        case Ease::OutQuad: return mirror(t, inQuad);
        case Ease::InOutQuad: return inOut(t, inQuad);
        case Ease::InCubic: return inCubic(t);
        case Ease::OutCubic: return mirror(t, inCubic);
        case Ease::InOutCubic: return inOut(t, inCubic);
        case Ease::InSine: return inSine(t);
        case Ease::OutSine: return mirror(t, inSine);
        case Ease::InOutSine: return inOut(t, inSine);
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return mirror(t, inBack);
        case Ease::InOutBack: return inOut(t, inBackInOut);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return inOut(t, inElastic);
        case Ease::InBounce: return inBounce(t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return inOut(t, inBounce);
    }
    return t;
}

}  // namespace eng
