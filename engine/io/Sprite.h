#pragma once
#include <string>

namespace eng {

// A picture from content. The engine keeps only what layout needs; the
// renderer loads the pixels from `path` itself.
struct Sprite {
    std::string name;  // content path without extension, "Flags/3"
    std::string path;  // file path, "content/Flags/3.png"
    int width = 0;
    int height = 0;
};

}  // namespace eng
