// Blended one-colour triangles and rect fills drawn by our fillers must leave exactly the
// pixels SDL's software renderer leaves, on both output formats, or a repainted area would
// differ from a whole paint and from a shot.
#include "app/render/RectFiller.h"
#include "app/render/SoftwareBlend.h"
#include "app/render/TriangleFiller.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The tests aim shapes beyond this edge on purpose, so both painters also have to cut them at the
// surface's sides.
constexpr int kSize = 64;
const SDL_Rect kWhole{0, 0, kSize, kSize};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Every byte of the pixels under the shapes takes many values, the top one too.
Surface patterned(Uint32 format) {
    // SDL allocates the pixels and the deleter frees them, so a surface must outlive any renderer
    // drawing into it.
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format), &SDL_FreeSurface);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // At x 10, y 3, v is 46 and w is 22, which gives the bytes 209, 46, 22 and 56 from the
            // top down. Both repeat past 255, so neighbouring pixels differ and a fill shifted by
            // one shows up.
            const uint32_t v = static_cast<uint32_t>(x * 4 + y * 2) & 255, w = static_cast<uint32_t>(y * 4 + x) & 255;
            // The pitch counts bytes and may include padding, so it is divided by the four bytes
            // of a pixel to step a row.
            static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = (255 - v) << 24 | v << 16 | w << 8 | (v ^ w);
        }
    return s;
}

// The first pixel that differs, as "x,y want got", or "".
std::string difference(SDL_Surface* want, SDL_Surface* got) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t a = static_cast<uint32_t*>(want->pixels)[y * want->pitch / 4 + x];
            const uint32_t b = static_cast<uint32_t*>(got->pixels)[y * got->pitch / 4 + x];
            // The whole word is compared, so the top byte must match too, even in the format that
            // has no alpha.
            if (a != b) {
                // The longest text, with two-digit coordinates, takes 32 characters and its
                // terminator.
                char out[64];
                SDL_snprintf(out, sizeof out, "%d,%d want %08x got %08x", x, y, a, b);
                return out;
            }
        }
    return "";
}

// SDL's software renderer drawing into `s`, under `clip`.
template <class Draw>
void bySdl(SDL_Surface* s, const SDL_Rect& clip, const Draw& draw, SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    // ASSERT needs a function returning void, and it leaves only this one: the caller still goes
    // on to compare, with the failure already recorded.
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_RenderSetClipRect(r, &clip);
    // The mode holds for untextured geometry as well as for rects, so triangles and rects share
    // this helper.
    SDL_SetRenderDrawBlendMode(r, blend);
    draw(r);
    // SDL queues its drawing, so the commands must be carried out before the surface's pixels are
    // read.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
}

// Both surfaces start from the same pattern, so pixels that neither painter touches agree. Our
// filler is given the first corner's colour alone, so all three corners must share it.
std::string compareTriangle(Uint32 format, const SDL_Vertex* v, const SDL_Rect& clip) {
    Surface want = patterned(format), got = patterned(format);
    bySdl(want.get(), clip, [&](SDL_Renderer* r) { SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0); });
    window::TriangleFiller::blend(got.get(), clip, v, window::SoftwareBlend::Triangle(v[0].color));
    return difference(want.get(), got.get());
}

// Blended, or opaque as SDL fills a rect when it does not blend.
std::string compareRect(Uint32 format, const SDL_FRect& rect, SDL_Color c, const SDL_Rect& clip,
                        SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
    Surface want = patterned(format), got = patterned(format);
    bySdl(
        want.get(), clip,
        [&](SDL_Renderer* r) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectsF(r, &rect, 1);
        },
        blend);
    // The opaque filler takes a pixel already packed for the surface's format, while the blending
    // one takes the colour and is told whether the target is ARGB8888.
    if (blend == SDL_BLENDMODE_NONE)
        window::RectFiller::fill(got.get(), clip, rect, SDL_MapRGBA(got->format, c.r, c.g, c.b, c.a));
    else
        window::RectFiller::blend(got.get(), clip, rect,
                                  window::SoftwareBlend::Rect(c, format == SDL_PIXELFORMAT_ARGB8888));
    return difference(want.get(), got.get());
}

// Red, green and blue sit in the same bits in both; only the first has an alpha channel, whose
// byte blending must also get right.
const Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
// Colours whose bytes sit at the ends and in the middle, and alphas where rounding turns.
const SDL_Color kColours[] = {{255, 255, 255, 0}, {0, 0, 0, 0}, {255, 220, 40, 0}, {1, 128, 254, 0}, {90, 17, 200, 0}};
// Besides both ends, neighbours such as 127, 128 and 129 catch a blend that is off by one in its
// rounding or division.
const Uint8 kAlphas[] = {0, 1, 2, 63, 64, 127, 128, 129, 191, 200, 253, 254, 255};

// The texture coordinates stay zero because no texture is drawn.
std::vector<SDL_Vertex> corners(float x0, float y0, float x1, float y1, float x2, float y2, SDL_Color c) {
    return {{{x0, y0}, c, {0, 0}}, {{x1, y1}, c, {0, 0}}, {{x2, y2}, c, {0, 0}}};
}

TEST(SoftwareBlendTest, BlendsATriangleAsTheRendererDoes) {
    for (Uint32 format : kFormats)
        for (SDL_Color c : kColours)
            for (Uint8 a : kAlphas) {
                // The alpha in the colour table is only a placeholder; the loop's copy takes each
                // alpha in turn.
                c.a = a;
                // Large enough to be filled a row span at a time, and one under 512 pixels.
                for (const auto& v : {corners(-5, -3, 70, 20, 8, 66, c), corners(20, 20, 34, 22, 25, 33, c)})
                    EXPECT_EQ(compareTriangle(format, v.data(), kWhole), "")
                        << SDL_GetPixelFormatName(format) << " colour " << int{c.r} << "," << int{c.g} << ","
                        << int{c.b} << " alpha " << int{a};
            }
}

// A blended triangle covers the pixels an opaque one does, whatever its size and clip.
TEST(SoftwareBlendTest, BlendedTrianglesCoverTheRenderersPixels) {
    // The fixed seed repeats the same triangles on each run of a build, so a failing index can be
    // run again.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(-10, kSize + 10), offset(-7, 7);
    std::uniform_int_distribution<int> edge(0, kSize);
    const SDL_Color c{200, 60, 30, 140};
    for (int i = 0; i < 300; ++i) {
        std::vector<SDL_Vertex> v;
        // Odd rounds scatter the corners over and around the surface, mostly giving large
        // triangles; even rounds keep two corners within 7 of the third on each axis, giving small
        // and thin ones.
        if (i % 2) {
            v = corners(along(random), along(random), along(random), along(random), along(random), along(random), c);
        } else {
            const float x = along(random), y = along(random);
            v = corners(x + offset(random), y + offset(random), x + offset(random), y + offset(random), x, y, c);
        }
        const int cx = edge(random), cy = edge(random);
        // Every third triangle gets a smaller clip, which is never empty and stays on the surface:
        // cx 0 gives x 0 and width 33, cx 64 gives x 32 and width 1.
        const SDL_Rect clip = i % 3 ? kWhole : SDL_Rect{cx / 2, cy / 2, (kSize - cx) / 2 + 1, (kSize - cy) / 2 + 1};
        ASSERT_EQ(compareTriangle(kFormats[i % 2], v.data(), clip), "")
            << "triangle " << i << ": " << v[0].position.x << "," << v[0].position.y << " " << v[1].position.x
            << "," << v[1].position.y << " " << v[2].position.x << "," << v[2].position.y;
    }
}

TEST(SoftwareBlendTest, BlendsARectAsTheRendererDoes) {
    for (Uint32 format : kFormats)
        for (SDL_Color c : kColours)
            for (Uint8 a : kAlphas) {
                c.a = a;
                // The rect has whole coordinates and lies inside the surface, so a difference here
                // points to the blending sums and not to the edges.
                EXPECT_EQ(compareRect(format, SDL_FRect{3, 5, 50, 40}, c, kWhole), "")
                    << SDL_GetPixelFormatName(format) << " colour " << int{c.r} << "," << int{c.g} << ","
                    << int{c.b} << " alpha " << int{a};
            }
}

// One colour is enough here, since the cases vary which pixels are covered. What SDL draws is the
// expected result, so no case spells out its pixels.
TEST(SoftwareBlendTest, FillsTheRenderersPixelsOfARect) {
    struct Case {
        const char* what;
        SDL_FRect rect;
        SDL_Rect clip;
    };
    // In the clipped case the rect covers 2 to 61 both ways, so only the clip's 7 by 9 pixels may
    // change; beside the clip, the rect ends before 8 and the clip starts at 30, so nothing may.
    const Case cases[] = {
        {"whole pixels", {4, 6, 20, 10}, kWhole},
        {"fractions cut towards zero", {4.9f, 6.99f, 20.7f, 10.5f}, kWhole},
        {"left of and above the surface", {-7.5f, -3.2f, 30, 20}, kWhole},
        {"past the surface", {50, 55, 40, 40}, kWhole},
        {"under a pixel wide and high", {10, 10, 0.4f, 0.2f}, kWhole},
        {"no size", {12, 12, 0, 0}, kWhole},
        {"clipped", {2, 2, 60, 60}, {10, 20, 7, 9}},
        {"beside the clip", {2, 2, 6, 6}, {30, 30, 10, 10}},
    };
    const SDL_Color c{30, 200, 90, 150};
    for (Uint32 format : kFormats)
        for (const Case& k : cases) {
            EXPECT_EQ(compareRect(format, k.rect, c, k.clip), "") << SDL_GetPixelFormatName(format) << " " << k.what;
            // The opaque fill is a separate function from the blend, so its edges are checked on
            // the same cases.
            EXPECT_EQ(compareRect(format, k.rect, c, k.clip, SDL_BLENDMODE_NONE), "")
                << SDL_GetPixelFormatName(format) << " opaque " << k.what;
        }
}

}  // namespace
