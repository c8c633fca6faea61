#pragma once
#include <functional>

namespace eng {

// The phone's vibration: one medium pulse. Pulses are always counted so that
// headless runs can report them; a front end that can vibrate installs a device.
// One per engine.
class Haptics {
public:
    void pulse();
    int count() const { return count_; }

    // Called once per pulse; an empty function removes the device.
    void setDevice(std::function<void()> device) { device_ = std::move(device); }

private:
    int count_ = 0;
    std::function<void()> device_;
};

}  // namespace eng
