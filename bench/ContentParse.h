#pragma once
// The least start-up can do with the content: read every file and parse each
// JSON one with the game's JSON library. Shared by the start-up baselines.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

// Bytes read plus the top-level entries parsed, so that no part can be left out.
inline size_t readAndParseContent(const std::filesystem::path& dir) {
    size_t seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text(entry.file_size(), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        seen += text.size();
        if (entry.path().extension() == ".json") seen += nlohmann::json::parse(text, nullptr, false, true).size();
    }
    return seen;
}
