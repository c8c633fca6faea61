#include "engine/audio/Haptics.h"

namespace eng {
namespace {
int g_count = 0;
std::function<void()> g_device;
}  // namespace

void Haptics::pulse() {
    ++g_count;
    if (g_device) g_device();
}

int Haptics::count() { return g_count; }

void Haptics::reset() { g_count = 0; }

void Haptics::setDevice(std::function<void()> device) { g_device = std::move(device); }

}  // namespace eng
