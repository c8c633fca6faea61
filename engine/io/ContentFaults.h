#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// One content file the game could not use, and what is wrong with it.
struct ContentFault {
    std::string file;  // where the player finds it: "content/Flags/3.png"
    std::string what;  // "is not a PNG picture"
};

// The content files the game found damaged or missing, each once, for the
// front ends to tell the player; the log has every line. Kept for the
// process, like the log, since a picture may be found bad by the window long
// after the resources read its header.
class ContentFaults {
public:
    // Notes what is wrong with `file` (the first fault of a file is kept).
    static void report(std::string_view file, std::string_view what);
    // The same, after an error line "WHO: 'FILE' WHAT" in the log.
    static void tell(std::string_view who, std::string_view file, std::string_view what);
    // Faults noted so far; grows only (until clear).
    static size_t count();
    // The faults from the `first`-th on.
    static std::vector<ContentFault> since(size_t first);
    // What is wrong with `file`; empty when nothing was noted.
    static std::string about(std::string_view file);
    static void clear();

    // Files kept; a content folder wrecked whole is told by its first ones.
    static constexpr size_t kMaxKept = 100;
};

}  // namespace eng
