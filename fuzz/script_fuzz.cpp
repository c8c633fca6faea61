// The driver's scripts: any line splits into words or is refused, words joined
// back with quotes split into the same words, and the lines run as commands
// against a small game (every command, the popups and the tutorial's pointers
// included) without a crash; a line that fails stops its script, as in a run.
#include "app/GameHost.h"
#include "app/driver/GameCommands.h"
#include "app/driver/ScriptDriver.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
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

// Lines of one input that run, and frames one line may take: enough to reach
// every command, few enough for thousands of inputs a second.
constexpr size_t kLinesRun = 32;
constexpr long long kFramesPerLine = 30;

// One small game for every input, begun afresh once a script has quit it.
struct FuzzGame {
    std::unique_ptr<GameHost> host;
    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream out;

    ScriptDriver& ready() {
        if (!host || host->hasQuit()) {
            driver.reset();
            host.reset();  // the old engine goes before the new one becomes the running one
            HostOptions o;
            o.contentDir = SLAP_FUZZ_SCRIPT_CONTENT;
            o.seed = 1;
            host = std::make_unique<GameHost>(o);
            host->boot();
            driver = std::make_unique<ScriptDriver>(*host, out);
            driver->setFrameLimit(kFramesPerLine);
            addPopupCommand(*driver);
            addGuideCommand(*driver);
        }
        out.str({});
        return *driver;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(text);
    std::string line, script;
    std::vector<std::string> words, again;
    for (size_t n = 0; n < kLinesRun && std::getline(lines, line); ++n) {
        script += line + "\n";
        if (!ScriptDriver::split(line, words)) continue;
        std::string joined;
        for (const auto& w : words) joined += quoted(w) + " ";
        if (!ScriptDriver::split(joined, again) || again != words) std::abort();
    }
    static FuzzGame game;
    std::istringstream in(script);
    game.ready().run(in);
    return 0;
}
