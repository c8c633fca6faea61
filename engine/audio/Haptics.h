#pragma once
#include <functional>

namespace eng {

// The phone's vibration: one medium pulse. Pulses are always counted so that
// headless runs can report them; a front end that can vibrate installs a device.
class Haptics {
public:
    static void pulse();
    static int count();
    // Clears the count (tests, headless runs).
    static void reset();

    // Called once per pulse; an empty function removes the device.
    static void setDevice(std::function<void()> device);
};

}  // namespace eng
