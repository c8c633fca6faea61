/*
 * Keeps one device pointer for the whole process, with the shared silent device standing in while
 * it is null.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"

namespace eng {
namespace {
AudioDevice* g_installed = nullptr;
}

AudioDevice& AudioDevice::current() {
    if (g_installed) return *g_installed;
    return NullAudioDevice::shared();
}

// The device is not owned; passing null brings the silent one back.
void AudioDevice::install(AudioDevice* device) { g_installed = device; }

}  // namespace eng
