#pragma once
#include <optional>
#include <string>

namespace eng {

// The header of a RIFF WAVE sound, read as far as the file goes.
class WavFile {
public:
    // The seconds the "data" chunk holds (its size bounded by the file's end)
    // at the byte rate of the "fmt " chunk; other chunks (LIST and the like)
    // may come before either. Nothing when the bytes are no WAV sound with a
    // format before its data.
    static std::optional<float> length(const std::string& bytes);
    // Cuts every size in the header that reaches past the end of `bytes` back
    // to the end, so that a loader never sets aside more than the file holds:
    // streaming writers leave sizes unset, and damage leaves them anything.
    static void boundSizes(std::string& bytes);
};

}  // namespace eng
