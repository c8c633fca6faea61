#pragma once
#include "engine/scene/Component.h"

#include <string_view>

namespace eng {

// Keeps its object's rect on a screen too short for it (a tablet's 4:3): the
// object is scaled down about its pivot until it lies on the canvas with
// `margin` units to spare above and below. Where it fits, its scale is 1.
class ScreenFit final : public ComponentOf<ScreenFit> {
public:
    std::string_view typeName() const override { return "ScreenFit"; }
    void load(const nlohmann::json& settings) override;
    void onEnable() override { fit(); }
    void update() override { fit(); }

    // The scale an object takes whose pivot is at canvas height `pivotY` and whose rect,
    // unscaled, reaches `above` units up and `below` units down from it.
    float scaleFor(float pivotY, float above, float below) const;

private:
    void fit();

    float margin_ = 12;
};

}  // namespace eng
