#pragma once

struct _SDL_Haptic;

namespace eng {
class Haptics;
}

namespace window {

// Gives the engine's haptic pulse to SDL's rumble on the first haptic device,
// where the machine has one; elsewhere pulses are only counted. The engine must
// go before this does.
class SdlHaptics {
public:
    SdlHaptics() = default;
    ~SdlHaptics();
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    // False when there is no device that can rumble.
    bool open(eng::Haptics& haptics);

    // One medium pulse.
    static constexpr float kStrength = 0.5f;
    static constexpr unsigned kMilliseconds = 40;

private:
    _SDL_Haptic* device_ = nullptr;
    bool init_ = false;
};

}  // namespace window
