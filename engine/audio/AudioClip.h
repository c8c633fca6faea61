#pragma once
#include <string>

namespace eng {

// A sound from content; the audio device loads the samples from `path`.
struct AudioClip {
    std::string name;  // the file name without folder and extension, "Atk1"
    std::string path;  // file path, "content/Sound/Atk1.wav"
    float length = 0;  // seconds
};

}  // namespace eng
