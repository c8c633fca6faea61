/*
 * Keeps a ready-drawn texture for each text, so that unchanged text is not laid out and drawn
 * again every frame. A lookup that finds its entry out of date runs build, which picks the font,
 * breaks the runs into lines, blends the glyphs into one surface, adds the outline and uploads the
 * result. layout and measure work with the font build has just stored in font_, so they depend on
 * that order. endFrame moves the frame count on and drops entries whose text is gone or long
 * undrawn.
 */
#include "app/render/TextCache.h"

#include "app/render/SdlColor.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace window {
namespace {

// Frames a text may go undrawn (a closed popup) before its texture is let go.
constexpr uint64_t kKeepFrames = 600;

// Lays `src` (straight alpha, ARGB) over `dst` at (x, y), its alpha scaled by `alpha`.
void blendOver(const SDL_Surface* src, SDL_Surface* dst, int x, int y, float alpha) {
    for (int sy = 0; sy < src->h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int sx = 0; sx < src->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t sp = s[sx], dp = d[dx];
            float sa = static_cast<float>(sp >> 24) / 255.0f * alpha;
            // Leaves the pixel alone, and keeps a zero `oa` out of the division below.
            if (sa <= 0) continue;
            float da = static_cast<float>(dp >> 24) / 255.0f;
            // Straight alpha has to be divided back out of the colours: half over half gives 0.5 +
            // 0.5 * 0.5 = 0.75, with the source weighing 0.5 / 0.75, two thirds, of the colour.
            float oa = sa + da * (1 - sa);
            auto mixChannel = [&](int shift) {
                float sc = static_cast<float>((sp >> shift) & 0xff), dc = static_cast<float>((dp >> shift) & 0xff);
                return static_cast<uint32_t>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) & 0xff;
            };
            d[dx] = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | (mixChannel(16) << 16) |
                    (mixChannel(8) << 8) | mixChannel(0);
        }
    }
}

// Lays a rim of `color`, `radius` pixels wide, under the glyphs of `text`
// (ARGB, straight alpha): each pixel of the rim takes the strongest glyph
// alpha within the radius.
void outlineUnder(SDL_Surface* text, int radius, eng::Color color) {
    const int w = text->w, h = text->h;
    // The glyph alpha is copied out and the rim gathered apart, so the brush reads the glyphs
    // alone and never a rim it has already laid.
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h), rim(alpha.size(), 0);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    // A round brush: per row offset, how far it reaches sideways.
    std::vector<int> reach(static_cast<size_t>(2 * radius + 1));
    // The 0.35 fills out small brushes: for radius 2 the reach is 2 on the middle row, floor(1.73
    // + 0.35) = 2 on the rows beside it and 0 on the outermost. Without it those middle neighbours
    // would reach only 1.
    for (int dy = -radius; dy <= radius; ++dy)
        reach[static_cast<size_t>(dy + radius)] =
            static_cast<int>(std::floor(std::sqrt(static_cast<float>(radius * radius - dy * dy)) + 0.35f));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = alpha[static_cast<size_t>(y) * w + x];
            if (a == 0) continue;
            for (int dy = -radius; dy <= radius; ++dy) {
                int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                int r = reach[static_cast<size_t>(dy + radius)];
                uint8_t* out = &rim[static_cast<size_t>(yy) * w];
                for (int xx = std::max(0, x - r); xx <= std::min(w - 1, x + r); ++xx) out[xx] = std::max(out[xx], a);
            }
        }
    const float ra = color.a;
    const float cr = std::clamp(color.r, 0.0f, 1.0f) * 255, cg = std::clamp(color.g, 0.0f, 1.0f) * 255,
                cb = std::clamp(color.b, 0.0f, 1.0f) * 255;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(text->pixels) + y * text->pitch);
        for (int x = 0; x < w; ++x) {
            // The rim goes beneath the glyph, so an opaque glyph pixel keeps its colour, and a
            // half-clear edge pixel over a solid rim becomes opaque with half of each colour.
            float da = static_cast<float>(rim[static_cast<size_t>(y) * w + x]) / 255.0f * ra;
            uint32_t sp = row[x];
            float sa = static_cast<float>(sp >> 24) / 255.0f;
            float oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            auto over = [&](int shift, float under) {
                float sc = static_cast<float>((sp >> shift) & 0xff);
                return static_cast<uint32_t>(std::lround((sc * sa + under * da * (1 - sa)) / oa)) & 0xff;
            };
            row[x] = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | (over(16, cr) << 16) | (over(8, cg) << 8) |
                     over(0, cb);
        }
    }
}

}  // namespace

// The textures belong to the renderer as well, and SDL_DestroyRenderer frees them, so the cache
// has to go first.
TextCache::~TextCache() { clear(); }

void TextCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    entries_.clear();
}

// The key is only an address, so an entry counts as fresh only while its `text` still yields this
// very object and the revision, size and wrap width all match. The texture stays the cache's own:
// it lasts until a later get rebuilds it, or endFrame or clear drops it.
const TextCache::Block& TextCache::get(const eng::Text& text, int pixelSize, int wrapWidth) {
    Entry& e = entries_[&text];
    bool fresh = e.text.get() == &text && e.revision == text.revision() && e.pixelSize == pixelSize &&
                 e.wrapWidth == wrapWidth;
    // Stamped on hits as well as rebuilds, since endFrame goes by this to tell what is still
    // drawn.
    e.lastUsed = frame_;
    if (fresh) return e.block;
    if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    e.block = {};
    e.text = const_cast<eng::Text*>(&text);
    e.revision = text.revision();
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    // The entry is already marked up to date, so a build that ends without a texture is not tried
    // again until the text, size or wrap width changes.
    build(text, pixelSize, wrapWidth, e.block);
    return e.block;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last drawn in frame 10 goes when the count reaches 611, the first difference
        // above 600.
        if (!it->second.text.get() || frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.block.texture) SDL_DestroyTexture(it->second.block.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives 0 for a string the font cannot measure, which then takes no room in its line.
int TextCache::measure(const std::string& s) const {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks greedily, by tokens that are each a stretch of spaces or of other characters. There is
// one line from the start, so lines.back() holds even for empty text. A token also ends with its
// run, so a word coloured in two parts may wrap between them.
void TextCache::layout(const std::vector<eng::TextRun>& runs, int wrapWidth, std::vector<Line>& lines) {
    lines.assign(1, Line{});
    bool wrappedLine = false;  // the current line began at a wrap, not at a line break
    auto trimEnd = [this](Line& line) {
        while (!line.pieces.empty()) {
            Piece& p = line.pieces.back();
            while (!p.text.empty() && p.text.back() == ' ') p.text.pop_back();
            if (!p.text.empty()) {
                // Measured afresh from the piece's start, as the width summed so far still counts
                // the spaces just removed.
                line.width = p.x + measure(p.text);
                return;
            }
            line.pieces.pop_back();
        }
        line.width = 0;
    };
    for (const eng::TextRun& run : runs) {
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                // Spaces before a line break stay and count in the width, unlike those at a wrap;
                // a break at the very end leaves an empty last line.
                lines.emplace_back();
                wrappedLine = false;
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            std::string token = s.substr(i, j - i);
            i = j;
            int w = measure(token);
            // Asking for a width above 0 keeps a word too long for any line whole on its own line,
            // rather than wrapping for ever. With a limit of 100, a word of 60, a space of 5 and a
            // word of 40 make 105, so the second word moves down and the first line is trimmed
            // back to 60.
            if (!space && wrapWidth > 0 && lines.back().width > 0 && lines.back().width + w > wrapWidth) {
                trimEnd(lines.back());
                lines.emplace_back();
                wrappedLine = true;
            }
            Line& line = lines.back();
            if (space && wrappedLine && line.pieces.empty()) continue;  // no spaces at the start of a wrapped line
            // Neighbours of one colour join into one piece and are drawn in a single call; a new
            // piece starts at the width reached so far.
            if (!line.pieces.empty() && line.pieces.back().color == run.color) {
                line.pieces.back().text += token;
            } else {
                line.pieces.push_back({token, run.color, line.width});
            }
            line.width += w;
        }
    }
}

void TextCache::build(const eng::Text& text, int pixelSize, int wrapWidth, Block& out) {
    ++builds_;
    // Must come before layout, which measures with this font.
    font_ = fonts_.at(pixelSize, text.text());
    if (!font_) return;
    std::vector<Line> lines;
    layout(text.runs(), wrapWidth, lines);
    int lineHeight = TTF_FontLineSkip(font_);
    int width = 0;
    for (const Line& l : lines) width = std::max(width, l.width);
    int col = eng::alignColumn(text.alignment());
    // In a block 100 wide, a line of 60 starts at 0, 20 or 40.
    auto lineX = [&](const Line& l) { return col == 0 ? 0 : col == 1 ? (width - l.width) / 2 : width - l.width; };
    // Scales the outline from the text's own font size to the pixel size, to at least one pixel: 2
    // at font size 20, drawn at 30, gives 3. The block grows by this on every side to make room
    // for the rim.
    const int pad = text.outline() > 0 && text.fontSize() > 0
                        ? std::max(1, static_cast<int>(std::lround(text.outline() * pixelSize / text.fontSize())))
                        : 0;
    // The measures are set ahead of the return for zero width, so an empty text still has a line's
    // height and an end position, though no texture.
    out.pad = pad;
    out.lineHeight = lineHeight;
    out.width = width + 2 * pad;
    out.height = lineHeight * static_cast<int>(lines.size()) + 2 * pad;
    out.endX = static_cast<float>(pad + lineX(lines.back()) + lines.back().width);
    out.endY = static_cast<float>(pad + lineHeight * (static_cast<int>(lines.size()) - 1));
    if (width <= 0) return;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return;
    SDL_FillRect(block, nullptr, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        int x0 = pad + lineX(lines[li]);
        for (const Piece& p : lines[li].pieces) {
            // Glyphs are drawn opaque; blendOver applies the run's alpha, so it counts once.
            SDL_Color c{channel(p.color.r), channel(p.color.g), channel(p.color.b), 255};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, p.text.c_str(), c);
            if (!glyphs) continue;  // spaces only
            blendOver(glyphs, block, x0 + p.x, pad + static_cast<int>(li) * lineHeight, p.color.a);
            SDL_FreeSurface(glyphs);
        }
    }
    // Done after all pieces are in, so one rim runs round the whole text and no piece's rim covers
    // the glyphs beside it.
    if (pad > 0) outlineUnder(block, pad, text.outlineColor());
    out.texture = SDL_CreateTextureFromSurface(renderer_, block);
    if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    // The texture has its own copy of the pixels, so the surface goes whether or not the upload
    // worked.
    SDL_FreeSurface(block);
}

}  // namespace window
