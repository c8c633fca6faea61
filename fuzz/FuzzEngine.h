/*
 * Sets up an engine that reads its content from memory instead of a disk, and empties the log when
 * the run ends.
 */
#pragma once
#include "fuzz/MemoryFiles.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/EngineComponents.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A fresh engine whose content is the one file `relPath` holding the fuzzer's bytes.
struct FuzzEngine {
    eng::Engine engine;

    FuzzEngine(const std::string& relPath, const uint8_t* data, size_t size) {
        // These settings outlive a single engine, so only the first instance makes them.
        static const bool once = [] {
            eng::Log::setConsole(false);
            eng::registerEngineComponents();
            return true;
        }();
        (void)once;
        auto files = std::make_unique<MemoryFiles>();
        // The explicit size keeps NUL bytes inside the input.
        files->put(relPath, std::string(reinterpret_cast<const char*>(data), size));
        engine.resources().setFiles(std::move(files));
    }
    ~FuzzEngine() { eng::Log::clear(); }
};
