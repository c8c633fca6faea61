#pragma once
#include "game/data/PlayerData.h"
#include "game/economy/ModelFans.h"
#include "game/economy/ModelSkin.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Prefs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The player's five records as the record targets take them: the "Player",
// "Guide", "name", "Fans" and "Skin" texts separated by NUL bytes, in this
// order, so that inputs of the first three alone still read as they did.
namespace record_texts {

constexpr std::array<const char*, 5> kKeys{"Player", "Guide", "name", "Fans", "Skin"};
using Texts = std::array<std::string, kKeys.size()>;

inline Texts parts(const uint8_t* data, size_t size) {
    Texts out;
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < out.size())
            ++part;
        else
            out[part] += static_cast<char>(data[i]);
    }
    return out;
}

// Puts TEXTS in the engine's store; an empty text: the entry is missing.
inline void store(eng::Engine& engine, const Texts& texts) {
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (!texts[i].empty()) engine.prefs().setString(kKeys[i], texts[i]);
}

// The five texts loaded as start-up loads them, without the scene, and saved
// again as they stand.
inline Texts loadAndSave(const Texts& texts) {
    eng::Engine engine;
    store(engine, texts);
    PlayerData& d = PlayerData::instance();
    d.Init();
    ModelSkin::instance()->Init(nullptr);
    ModelFans::instance()->Init(nullptr);
    Texts saved{d.SaveData(), d.SaveGuidData(), d.SaveName(), ModelFans::instance()->SaveData(),
                ModelSkin::instance()->SaveData()};
    eng::Log::clear();
    return saved;
}

inline void quiet() {
    static const bool once = [] {
        eng::Log::setConsole(false);
        return true;
    }();
    (void)once;
}

}  // namespace record_texts
