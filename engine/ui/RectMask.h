#pragma once
#include "engine/scene/Component.h"

#include <string_view>

namespace eng {

// Clips everything below its object to its object's rect, for drawing and for
// pointer presses (a scroll view's viewport). Its own object's graphics are not clipped.
class RectMask final : public ComponentOf<RectMask> {
public:
    std::string_view typeName() const override { return "RectMask"; }
};

}  // namespace eng
