#pragma once
#include "engine/scene/Component.h"
#include "engine/world/Ray.h"

#include <optional>
#include <string>

namespace eng {

// A shape that ray casts can hit. Shapes are given in the object's local space
// and follow its world pose, scale included. Only colliders that are active and
// enabled take part in queries.
class Collider : public Component {
public:
    ~Collider() override;
    void awake() override;

    // The tag of the object the collider is on.
    const std::string& tag() const;
    bool compareTag(std::string_view t) const { return tag() == t; }

    // Distance along `ray` to where it enters the shape; nothing when it misses.
    // A ray that starts inside the shape does not hit it.
    virtual std::optional<float> intersect(const Ray& ray) const = 0;
};

}  // namespace eng
