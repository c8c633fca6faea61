// The driver's script parser: any line splits into words or is refused, and
// words joined back with quotes split into the same words.
#include "app/ScriptDriver.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words, again;
    if (!ScriptDriver::split(line, words)) return 0;
    std::string joined;
    for (const auto& w : words) joined += quoted(w) + " ";
    if (!ScriptDriver::split(joined, again) || again != words) std::abort();
    return 0;
}
