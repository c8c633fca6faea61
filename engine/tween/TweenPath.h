#pragma once
#include "engine/tween/TweenPiece.h"
#include "engine/memory/BlockAllocator.h"
#include "engine/math/Vec3.h"

#include <optional>
#include <span>

namespace eng {

enum class PathType {
    Linear,      // straight legs between the points
    CatmullRom,  // a smooth curve through every point
};

enum class PathSpace { Local, World };

// Set the fields by name: PathOptions o; o.type = PathType::CatmullRom; o.lookAt = Vec3{5, 5, 0};
struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;           // curve samples per leg (Catmull-Rom only)
    PathSpace space = PathSpace::World;
    std::optional<Vec3> lookAt;    // world point the target faces at every step
};

// Moves the target from where it is at the start through `points` at an even
// speed along the path.
class TweenPath final : public TweenPiece {
public:
    TweenPath(std::span<const Vec3> points, const PathOptions& options);
    void begin(Transform& target) override;
    void apply(Transform& target, float t) override;

private:
    void addSample(Vec3 p);
    Vec3 pointAt(float t) const;

    BlockVector<Vec3> points_;
    PathOptions options_;
    BlockVector<Vec3> samples_;   // the path as a polyline, filled at the start
    BlockVector<float> lengths_;  // distance along the path at each sample
};

}  // namespace eng
