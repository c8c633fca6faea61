/*
 * Reads a font file into memory, probes it with SDL_ttf, then opens one TTF_Font per pixel size on
 * demand and keeps it. load() has to run first, since at() works from the bytes it stored. When
 * the main face lacks a character of the text and a fallback path is set, at() reads the fallback
 * file and opens the same size from it. Open fonts read from their face's bytes, so these must not
 * change while a size is open.
 */
#include "app/render/FontSet.h"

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

FontSet::~FontSet() {
    // Fonts are closed before TTF_Quit and before the bytes they read from are destroyed. A null
    // entry is a size that failed to open.
    for (Face* face : {&main_, &fallback_})
        for (auto& [size, font] : face->sizes)
            if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

// Why `bytes` cannot serve as the font; empty when they can.
std::string FontSet::unusable(const std::string& bytes) const {
    if (bytes.empty()) return "is empty";
    if (!ttfInit_) return {};  // nothing could open any font: the file is not to blame
    // The stream views `bytes` without copying them. The 1 passed below hands it to SDL_ttf, which
    // closes it even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, kProbeSize) : nullptr;
    if (!font) return std::string("is not a font: ") + TTF_GetError();
    TTF_CloseFont(font);
    return {};
}

bool FontSet::take(std::string bytes, std::string source) {
    main_.bytes = std::move(bytes);
    main_.source = std::move(source);
    return true;
}

bool FontSet::load(const eng::ContentFiles& content) {
    // FrameRenderer::draw asks every frame: after the first call no file is read and no error
    // logged again.
    if (tried_) return loaded();
    tried_ = true;
    // A damaged font in the content is told, and the system's takes its place.
    std::string inContent = std::string("fonts/") + kFontFile;
    if (auto bytes = content.read(inContent)) {
        std::string why = unusable(*bytes);
        if (why.empty()) {
            // Set on this path alone: with a system font it stays empty, and at() looks for no
            // fallback.
            fallbackPath_ = content.location(std::string("fonts/") + kFallbackFile);
            return take(std::move(*bytes), content.location(inContent));
        }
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

TTF_Font* FontSet::open(Face& face, int pixelSize) {
    if (auto it = face.sizes.find(pixelSize); it != face.sizes.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) eng::Log::errorf("window: cannot open the font {}: {}", face.source, TTF_GetError());
    // A failed open is kept as null too, so its error is logged once per size and not at each
    // call.
    face.sizes.emplace(pixelSize, font);
    return font;
}

TTF_Font* FontSet::at(int pixelSize, std::string_view text) {
    if (!ttfInit_ || main_.bytes.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = open(main_, pixelSize);
    if (!font || fallbackPath_.empty() || !lacksAny(font, text) || !loadFallback()) return font;
    TTF_Font* wider = open(fallback_, pixelSize);
    return wider ? wider : font;
}

bool FontSet::lacksAny(TTF_Font* font, std::string_view text) const {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {  // ASCII is always in the cut font
            ++i;
            continue;
        }
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes
        // to follow. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(font, cp)) return true;
    }
    return false;
}

// Looked for again until it is there: the page writes it some time after the start.
bool FontSet::loadFallback() {
    if (!fallback_.bytes.empty()) return true;
    std::ifstream in(fallbackPath_, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    fallback_.bytes = s.str();
    fallback_.source = fallbackPath_;
    if (std::string why = unusable(fallback_.bytes); !why.empty()) {
        if (!fallbackTried_) eng::ContentFaults::tell("window", fallbackPath_, why);
        fallbackTried_ = true;
        // Empty bytes make the next call read the file again, while the flag above keeps the
        // message to one.
        fallback_.bytes.clear();
        return false;
    }
    if (!fallbackTried_ && !fallback_.bytes.empty()) eng::Log::infof("window: texts beyond the font's characters use {}", fallbackPath_);
    fallbackTried_ = true;
    return !fallback_.bytes.empty();
}

}  // namespace window
