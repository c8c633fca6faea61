#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace eng {
class ParticleSystem;
}

namespace window {

// A playing particle system drawn as a simple burst: its particles fly out
// from the origin over a sphere, each at its own speed, fading and shrinking
// as the cycle runs out. The scatter is seeded by the object's name, so a
// burst looks the same on every run and the game's random is never touched.
// Offsets and sizes are in the system's own units (world units in the world,
// canvas units on a canvas); y is up.
class ParticleBurst {
public:
    explicit ParticleBurst(const eng::ParticleSystem& ps);

    // Nothing to draw: fully faded or no particles.
    bool empty() const { return count_ <= 0 || color_.a <= 0; }
    int count() const { return count_; }
    eng::Color color() const { return color_; }
    // Every particle's width now.
    float size() const { return size_; }
    // Where particle `i` is from the origin, falling by `gravity` (units a second squared).
    eng::Vec3 offset(int i, float gravity) const;

private:
    const eng::ParticleSystem& ps_;
    uint32_t seed_ = 0;
    float time_ = 0;
    int count_ = 0;
    eng::Color color_;
    float size_ = 0;
};

}  // namespace window
