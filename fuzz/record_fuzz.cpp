// The player's records as the store holds them, loaded the way the game starts:
// input is "Player", "Guide" and "name" texts separated by NUL bytes. What loads
// saves again, and the saved texts load back to the same texts.
#include "game/data/PlayerData.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

std::vector<std::string> parts(const uint8_t* data, size_t size) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && out.size() < 3) out.emplace_back();
        else out.back() += static_cast<char>(data[i]);
    }
    out.resize(3);
    return out;
}

// Loads the three texts in a fresh engine and gives back what the game would save.
std::vector<std::string> loadAndSave(const std::vector<std::string>& texts) {
    eng::Engine engine;
    engine.prefs().setString("Player", texts[0]);
    engine.prefs().setString("Guide", texts[1]);
    engine.prefs().setString("name", texts[2]);
    PlayerData& d = PlayerData::instance();
    d.Init();
    std::vector<std::string> saved = {d.SaveData(), d.SaveGuidData(), d.SaveName()};
    eng::Log::clear();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setConsole(false);
        return true;
    }();
    (void)quiet;
    try {
        std::vector<std::string> saved = loadAndSave(parts(data, size));
        if (loadAndSave(saved) != saved) std::abort();
    } catch (const std::exception&) {
        // The loader refuses some records with an error of its own; a crash is what counts.
    }
    return 0;
}
