#pragma once
#include "app/render/FontSet.h"

#include "engine/scene/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace window {

// Texts laid out and turned into textures: coloured runs, line breaks, word
// wrap to the text's width, each line aligned as the text says. A texture is
// kept until its text changes (or its size or wrap width does), so a still
// screen builds nothing.
class TextCache {
public:
    // One laid-out text; sizes in output pixels.
    struct Block {
        SDL_Texture* texture = nullptr;  // nullptr for an empty text
        int width = 0, height = 0;
        int lineHeight = 0;
        float endX = 0, endY = 0;  // where the last line ends (its top), for the caret
        int pad = 0;               // the outline's margin round the laid-out text, on every side
    };

    TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` at `pixelSize`, wrapped to `wrapWidth` pixels (0: no wrapping).
    const Block& get(const eng::Text& text, int pixelSize, int wrapWidth);
    // Drops the textures of texts that are gone or have not been drawn for a while.
    void endFrame();
    void clear();

    // Textures built so far; a still screen adds none.
    uint64_t builds() const { return builds_; }

private:
    struct Piece {
        std::string text;
        eng::Color color;
        int x = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };
    struct Entry {
        eng::Weak<eng::Text> text;
        uint32_t revision = 0;
        int pixelSize = 0, wrapWidth = 0;
        uint64_t lastUsed = 0;
        Block block;
    };

    void build(const eng::Text& text, int pixelSize, int wrapWidth, Block& out);
    void layout(const std::vector<eng::TextRun>& runs, int wrapWidth, std::vector<Line>& lines);
    int measure(const std::string& s) const;

    SDL_Renderer* renderer_;
    FontSet& fonts_;
    TTF_Font* font_ = nullptr;  // the size being laid out
    std::unordered_map<const eng::Text*, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace window
