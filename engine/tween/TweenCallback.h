#pragma once
#include "engine/util/InplaceCallback.h"

namespace eng {

// A tween's complete, kill or sequence callback.
using TweenCallback = InplaceCallback;

}  // namespace eng
