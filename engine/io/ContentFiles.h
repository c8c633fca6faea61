#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The one way in to content files, by path relative to the content folder
// ("Flags/3.png"). Everything that reads content goes through here so that a
// phone build can plug in its asset packs by deriving from this class.
class ContentFiles {
public:
    explicit ContentFiles(std::string root);
    virtual ~ContentFiles() = default;

    const std::string& root() const { return root_; }

    // Where the renderer or the audio device finds the file: "content/Flags/3.png".
    virtual std::string location(std::string_view relPath) const;
    virtual bool exists(std::string_view relPath) const;
    virtual bool isFolder(std::string_view relPath) const;
    // The file's bytes (at most `maxBytes` from the start); nothing when it cannot be read.
    virtual std::optional<std::string> read(std::string_view relPath, size_t maxBytes = SIZE_MAX) const;
    // Names of the files directly in `folder` ("3.png"), sorted by name.
    virtual std::vector<std::string> list(std::string_view folder) const;

private:
    std::string root_;
};

}  // namespace eng
