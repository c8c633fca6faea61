/*
 * Counts each pulse, then passes it to the device if one is set.
 */
#include "engine/audio/Haptics.h"

namespace eng {

void Haptics::pulse() {
    ++count_;
    if (device_) device_();
}

}  // namespace eng
