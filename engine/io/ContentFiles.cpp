/*
 * Serves files under a root folder through the standard library, answering a missing path with
 * false, nothing or an empty list. Paths pass through the virtual location(), so a derived class
 * that changes it also changes where the other calls look.
 */
#include "engine/io/ContentFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

ContentFiles::ContentFiles(std::string root) : root_(std::move(root)) {}

std::string ContentFiles::location(std::string_view relPath) const {
    if (relPath.empty()) return root_;
    std::string out = root_;
    if (!out.empty() && out.back() != '/') out += '/';
    out += relPath;
    return out;
}

bool ContentFiles::exists(std::string_view relPath) const {
    std::error_code ec;
    return fs::is_regular_file(location(relPath), ec);
}

bool ContentFiles::isFolder(std::string_view relPath) const {
    std::error_code ec;
    return fs::is_directory(location(relPath), ec);
}

std::optional<std::string> ContentFiles::read(std::string_view relPath, size_t maxBytes) const {
    if (!exists(relPath)) return std::nullopt;
    std::ifstream in(location(relPath), std::ios::binary);
    if (!in) return std::nullopt;
    std::string out;
    char buf[8192];
    // A short read sets the stream's fail state and ends the loop, but gcount() still tells how
    // many bytes arrived, so the tail is kept. With maxBytes 24 the first pass asks for just 24
    // bytes.
    while (out.size() < maxBytes && in) {
        size_t want = std::min(sizeof buf, maxBytes - out.size());
        in.read(buf, static_cast<std::streamsize>(want));
        out.append(buf, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return out;
}

std::vector<std::string> ContentFiles::list(std::string_view folder) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(location(folder), ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code keeps one entry whose type cannot be read from ending the whole listing.
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
    }
    // The file system hands entries out in no set order; runs must not depend on it.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng
