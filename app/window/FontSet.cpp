/*
 * Finds one usable font file, keeps its bytes in memory and opens it at each pixel size on demand.
 * load() takes the first candidate that unusable() finds nothing against, the content's before the
 * system's, and runs its search once; at() then opens sizes from bytes_ and keeps them in sizes_.
 * The open fonts read from bytes_ for as long as they live, so it must not change once a size is
 * open.
 */
#include "app/window/FontSet.h"

#include "engine/io/ContentFaults.h"
#include "engine/io/ContentFiles.h"
#include "engine/Log.h"

#include <SDL_ttf.h>

#include <fstream>
#include <sstream>

namespace window {
namespace {

const char* const kSystemFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                      "/usr/local/share/fonts/"};

}  // namespace

FontSet::FontSet() { ttfInit_ = TTF_Init() == 0; }

// Fonts close before TTF_Quit() and while bytes_, which they read from, still exists. A null entry
// is a size that failed to open.
FontSet::~FontSet() {
    for (auto& [size, font] : sizes_)
        if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

// Why `bytes` cannot serve as the font; empty when they can.
std::string FontSet::unusable(const std::string& bytes) const {
    if (bytes.empty()) return "is empty";
    if (!ttfInit_) return {};  // nothing could open any font: the file is not to blame
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to SDL_ttf, which closes it even when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, kProbeSize) : nullptr;
    if (!font) return std::string("is not a font: ") + TTF_GetError();
    TTF_CloseFont(font);
    return {};
}

bool FontSet::take(std::string bytes, std::string source) {
    bytes_ = std::move(bytes);
    source_ = std::move(source);
    return true;
}

bool FontSet::load(const eng::ContentFiles& content) {
    if (tried_) return loaded();
    tried_ = true;
    // A damaged font in the content is told, and the system's takes its place.
    std::string inContent = std::string("fonts/") + kFontFile;
    if (auto bytes = content.read(inContent)) {
        std::string why = unusable(*bytes);
        if (why.empty()) return take(std::move(*bytes), content.location(inContent));
        eng::ContentFaults::tell("window", content.location(inContent), why);
    }
    for (const char* folder : kSystemFolders) {
        std::ifstream in(std::string(folder) + kFontFile, std::ios::binary);
        if (!in) continue;
        std::ostringstream s;
        s << in.rdbuf();
        std::string bytes = s.str();
        if (unusable(bytes).empty()) return take(std::move(bytes), std::string(folder) + kFontFile);
    }
    eng::Log::errorf("window: no font {} in the content or the system; texts are not drawn", kFontFile);
    return false;
}

TTF_Font* FontSet::at(int pixelSize) {
    if (!ttfInit_ || bytes_.empty() || pixelSize <= 0) return nullptr;
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) eng::Log::errorf("window: cannot open the font {}: {}", source_, TTF_GetError());
    // A failure is stored as well, so a size that cannot be opened is tried and logged once, not
    // at every request.
    sizes_.emplace(pixelSize, font);
    return font;
}

}  // namespace window
