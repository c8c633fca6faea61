/*
 * Serves content files from a map instead of the disk. What put() stored is found again under
 * exactly the same path text, and folders do not exist here.
 */
#pragma once
#include "engine/io/ContentFiles.h"

#include <map>
#include <string>

// Content files held in memory: the fuzz targets hand the resource layer one
// file made of the fuzzer's bytes.
class MemoryFiles final : public eng::ContentFiles {
public:
    MemoryFiles() : ContentFiles("memory") {}

    // A second put() under the same path replaces the first.
    void put(std::string relPath, std::string bytes) { files_[std::move(relPath)] = std::move(bytes); }

    std::string location(std::string_view relPath) const override { return "memory/" + std::string(relPath); }
    bool exists(std::string_view relPath) const override { return files_.count(std::string(relPath)) > 0; }
    bool isFolder(std::string_view) const override { return false; }
    std::optional<std::string> read(std::string_view relPath, size_t maxBytes) const override {
        auto it = files_.find(std::string(relPath));
        if (it == files_.end()) return std::nullopt;
        // A longer file is cut to maxBytes, not refused; an empty file gives an empty string,
        // unlike a missing one.
        return it->second.substr(0, maxBytes);
    }
    std::vector<std::string> list(std::string_view) const override { return {}; }

private:
    std::map<std::string, std::string> files_;
};
