/*
 * Flattens a path into a polyline once, in begin(), then plays it by distance instead of by point
 * index, which keeps the speed even. addSample() grows samples_ and lengths_ in step, and apply()
 * has pointAt() find a position on them. begin() has to run first, since pointAt() reads the last
 * sample.
 */
#include "engine/tween/TweenPath.h"

#include "engine/scene/Transform.h"

#include <algorithm>

namespace eng {

namespace {

// Uniform Catmull-Rom between b and c, with a and d as the neighbours.
Vec3 catmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (b * 2.0f + (c - a) * u + (a * 2.0f - b * 5.0f + c * 4.0f - d) * u2 + (b * 3.0f - a - c * 3.0f + d) * u3) *
           0.5f;
}

}  // namespace

TweenPath::TweenPath(std::span<const Vec3> points, const PathOptions& options)
    : points_(points.begin(), points.end()), options_(options) {
    // A negative value would become a huge size_t in the reserve below; 1 keeps just the leg ends.
    options_.resolution = std::max(1, options_.resolution);
    // Sized here so that starting the tween does not allocate.
    size_t legs = points_.size();
    // With 3 points at resolution 10 this reserves 31 entries, or 4 when linear.
    size_t perLeg = options_.type == PathType::CatmullRom ? static_cast<size_t>(options_.resolution) : 1;
    size_t count = legs * perLeg + 1;
    samples_.reserve(count);
    lengths_.reserve(count);
}

void TweenPath::addSample(Vec3 p) {
    // The length goes first, while samples_.back() is still the previous point.
    lengths_.push_back(samples_.empty() ? 0.0f : lengths_.back() + Vec3::distance(samples_.back(), p));
    samples_.push_back(p);
}

void TweenPath::begin(Transform& target) {
    samples_.clear();
    lengths_.clear();
    Vec3 start = options_.space == PathSpace::World ? target.position() : target.localPosition();
    addSample(start);
    const size_t n = points_.size();
    auto knot = [&](size_t i) { return i == 0 ? start : points_[i - 1]; };  // knots 0..n
    for (size_t leg = 0; leg < n; ++leg) {
        if (options_.type == PathType::Linear) {
            addSample(knot(leg + 1));
            continue;
        }
        Vec3 b = knot(leg), c = knot(leg + 1);
        // Past either end the missing neighbour mirrors the one inside.
        Vec3 a = leg > 0 ? knot(leg - 1) : b * 2.0f - c;
        Vec3 d = leg + 2 <= n ? knot(leg + 2) : c * 2.0f - b;
        for (int s = 1; s < options_.resolution; ++s)
            addSample(catmullRom(a, b, c, d, static_cast<float>(s) / static_cast<float>(options_.resolution)));
        addSample(c);
    }
}

Vec3 TweenPath::pointAt(float t) const {
    // Progress past 1 holds the last point, and a path without length has no distance to look up.
    if (t >= 1 || samples_.size() < 2 || lengths_.back() <= 0) return samples_.back();
    float at = std::max(0.0f, t) * lengths_.back();
    // Finds the first sample farther than `at`: for lengths 0, 4, 10 and t 0.5, `at` is 5, i is 2
    // and f is 1/6.
    size_t i = static_cast<size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), at) - lengths_.begin());
    i = std::clamp<size_t>(i, 1, samples_.size() - 1);
    float span = lengths_[i] - lengths_[i - 1];
    float f = span > 0 ? (at - lengths_[i - 1]) / span : 1.0f;
    return Vec3::lerp(samples_[i - 1], samples_[i], f);
}

void TweenPath::apply(Transform& target, float t) {
    Vec3 p = pointAt(t);
    if (options_.space == PathSpace::World)
        target.setPosition(p);
    else
        target.setLocalPosition(p);
    if (options_.lookAt) target.lookAt(*options_.lookAt);
}

}  // namespace eng
