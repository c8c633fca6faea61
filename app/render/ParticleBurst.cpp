/*
 * Computes a burst's look at one moment from the system's name and time, with no state per
 * particle. The constructor fixes the time, colour and size, and offset() derives each particle's
 * place from its index, so equal inputs give the same scatter.
 */
#include "app/render/ParticleBurst.h"

#include "engine/scene/GameObject.h"
#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

namespace window {
namespace {

// Cheap stable hash for the scatter.
float hash01(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return static_cast<float>(x & 0xffffff) / static_cast<float>(0x1000000);
}

}  // namespace

ParticleBurst::ParticleBurst(const eng::ParticleSystem& ps)
    : ps_(ps),
      seed_(static_cast<uint32_t>(std::hash<std::string>{}(ps.gameObject()->name()))),
      time_(ps.time()),
      count_(std::max(0, ps.emissionCount())),
      color_(ps.startColor()) {
    float duration = ps.duration() > 0 ? ps.duration() : 1;
    // At time 0.5 of a duration of 2, progress is 0.25: alpha is multiplied by 0.75 and size by
    // 0.85.
    float progress = std::clamp(time_ / duration, 0.0f, 1.0f);
    color_.a *= 1 - progress;
    size_ = ps.startSize() * (1 - 0.6f * progress);
}

eng::Vec3 ParticleBurst::offset(int i, float gravity) const {
    uint32_t key = seed_ * 2654435761U + static_cast<uint32_t>(i) * 40503U;
    // An even height z and an even angle spread the directions evenly over a sphere.
    float z = hash01(key) * 2 - 1, a = hash01(key + 1) * 2 * std::numbers::pi_v<float>;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    eng::Vec3 dir{r * std::cos(a), r * std::sin(a), z};
    float speed = ps_.startSpeed() * (0.5f + 0.5f * hash01(key + 2));
    return dir * (speed * time_) - eng::Vec3{0, gravity * time_ * time_, 0};
}

}  // namespace window
