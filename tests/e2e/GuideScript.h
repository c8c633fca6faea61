#pragma once
// Script lines for tutorial runs through the driver.
#include <string>

namespace guide {

// A player who does what the pointer says, then waits `frames` frames.
inline std::string follow(const std::string& pointer, int frames) {
    return "tappointer " + pointer + "\nframes " + std::to_string(frames) + "\n";
}

inline std::string repeat(const std::string& lines, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += lines;
    return all;
}

}  // namespace guide
