#pragma once
// Small worlds for the duel's supporting managers: a scratch content folder
// and a fresh engine, driven frame by frame.
#include "game/boot/GameBoot.h"
#include "game/data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/audio/Haptics.h"
#include "engine/Log.h"
#include "engine/audio/NullAudioDevice.h"

#include "tests/FileBytes.h"
#include "tests/ScratchDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace support {

using filebytes::png;
using filebytes::put16;
using filebytes::put32;

// A silent mono 16-bit WAV of `frames` samples at 8000 Hz.
inline std::string wav(uint32_t frames) {
    std::string body = "WAVEfmt ";
    put32(body, 16, false);
    put16(body, 1);
    put16(body, 1);
    put32(body, 8000, false);
    put32(body, 16000, false);
    put16(body, 2);
    put16(body, 16);
    body += "data";
    put32(body, frames * 2, false);
    body += std::string(frames * 2, '\0');
    std::string b = "RIFF";
    put32(b, static_cast<uint32_t>(body.size()), false);
    return b + body;
}

// A scratch content folder named after the running test, removed afterwards.
class ContentDir {
public:
    void write(const std::string& rel, const std::string& bytes) const {
        auto file = scratch_.path() / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string path() const { return scratch_.path().string(); }

private:
    ScratchDir scratch_{"slap-support"};
};

// A fresh engine over a scratch content folder, with a new player's record.
class World : public ::testing::Test {
protected:
    ContentDir content;
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override {
        eng::Log::clear();
        writeContent();
        startEngine();
        PlayerData::instance().Init();
    }
    void TearDown() override { engine.reset(); }

    // A new engine over the content folder, on a fixed seed.
    void startEngine() {
        eng::EngineConfig config;
        config.contentDir = content.path();
        config.seed = 7;
        engine = GameBoot::makeEngine(config);
    }
    // Files the test's content folder holds before the engine starts.
    virtual void writeContent() {}

    eng::GameObject* make(const std::string& name, eng::GameObject* parent = nullptr) {
        return engine->createObject(name, parent);
    }
    // Runs whole frames of 1/60 s for at least `seconds` of real time.
    void run(float seconds) {
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine->tick(1.0f / 60.0f);
    }
    void frame() { engine->tick(1.0f / 60.0f); }
};

}  // namespace support
