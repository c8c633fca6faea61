// The own triangle filler must set exactly the pixels SDL's software renderer
// sets for the same one-colour triangle, or a repainted area would differ from
// a whole paint and from a shot.
#include "app/render/TriangleFiller.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Both sides of the square surface, and the unit the random ranges and clips below are built from,
// so changing it moves those with it, while the fixed cases keep their own numbers.
constexpr int kSize = 48;
// Opaque black in ARGB8888. The triangles are opaque white, so a covered pixel always differs from
// an uncovered one.
constexpr uint32_t kBlank = 0xff000000u;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface blank() {
    // The deleter travels with the pointer, so each surface is freed on every way out of
    // compare(), the early return included.
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_FillRect(s.get(), nullptr, kBlank);
    return s;
}

struct Corners {
    float x0, y0, x1, y1, x2, y2;
};

std::vector<SDL_Vertex> vertices(const Corners& c) {
    // One colour at all three corners leaves nothing to interpolate, so only coverage can differ.
    // The texture coordinates are unused because no texture is passed.
    const SDL_Color white{255, 255, 255, 255};
    return {{{c.x0, c.y0}, white, {0, 0}}, {{c.x1, c.y1}, white, {0, 0}}, {{c.x2, c.y2}, white, {0, 0}}};
}

// Where the two pictures differ, as "x,y" lines, so that a failure shows the pixels.
std::string differences(SDL_Surface* a, SDL_Surface* b) {
    // Stays empty when the pictures agree, which is what the tests compare against.
    std::string out;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The pitch is in bytes and may include padding, so the row offset is divided by 4 to
            // count 32-bit pixels instead of using kSize.
            auto pa = static_cast<uint32_t*>(a->pixels)[y * a->pitch / 4 + x];
            auto pb = static_cast<uint32_t*>(b->pixels)[y * b->pitch / 4 + x];
            if (pa != pb) out += std::to_string(x) + "," + std::to_string(y) + (pa == kBlank ? " missing\n" : " extra\n");
        }
    return out;
}

// The same triangle drawn by SDL's software renderer and by the filler, under the same clip.
std::string compare(const Corners& c, const SDL_Rect& clip) {
    Surface want = blank(), got = blank();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(want.get());
    EXPECT_NE(r, nullptr) << SDL_GetError();
    // Any text but an empty one fails the caller's comparison too.
    if (!r) return "no renderer";
    std::vector<SDL_Vertex> v = vertices(c);
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, v.data(), 3, nullptr, 0);
    // SDL may queue draw commands. Flushing puts the triangle into the surface before the renderer
    // goes and the pixels are read.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    // Takes the very vertices and clip SDL was given, with white already mapped to the surface's
    // pixel format.
    window::TriangleFiller::fill(got.get(), clip, v.data(), SDL_MapRGBA(got->format, 255, 255, 255, 255));
    return differences(want.get(), got.get());
}

const SDL_Rect kWhole{0, 0, kSize, kSize};

TEST(TriangleFillerTest, FillsTheSoftwareRenderersPixels) {
    struct Case {
        const char* what;
        Corners c;
        SDL_Rect clip;
    };
    // No expected pixels are listed, since compare() gets them from SDL. A case may rightly draw
    // nothing: the clip beside the triangle starts at 30, while the corners end at 20.
    const Case cases[] = {
        {"clockwise", {4, 4, 40, 10, 12, 38}, kWhole},
        {"anticlockwise", {4, 4, 12, 38, 40, 10}, kWhole},
        {"flat top (top-left rule)", {5, 5, 30, 5, 18, 30}, kWhole},
        {"flat bottom", {18, 5, 30, 30, 5, 30}, kWhole},
        {"vertical left edge", {10, 2, 10, 40, 35, 20}, kWhole},
        {"fractions cut towards zero", {4.9f, 4.99f, 40.5f, 10.7f, 12.2f, 38.9f}, kWhole},
        {"corners left of and above the surface", {-20.5f, -7.5f, 30, 3, 6, 44}, kWhole},
        {"corners past the surface", {30, 10, 70, 20, 35, 90}, kWhole},
        {"clipped to a small area", {2, 2, 46, 8, 20, 46}, {10, 12, 9, 14}},
        {"clip beside it", {2, 2, 20, 2, 2, 20}, {30, 30, 10, 10}},
        {"a sliver", {2, 3, 45, 5, 3, 4}, kWhole},
        {"a line (nothing)", {2, 2, 20, 20, 40, 40}, kWhole},
        {"a point (nothing)", {7, 7, 7, 7, 7, 7}, kWhole},
        {"one pixel", {3, 3, 4.5f, 3, 3, 4.9f}, kWhole},
        {"a small box of a large triangle", {-30, -30, 90, 2, 4, 95}, {20, 20, 5, 6}},
        {"a small box on the surface's right edge", {40, 40, 48, 42, 45, 47}, kWhole},
        {"a box under four wide, the triangle going on past the clip", {10, 10, 16.5f, 30, 10, 30}, {0, 0, 12, kSize}},
        {"corners far apart (wide arithmetic)", {-20000, 4, 40, 10, 12, 38}, kWhole},
        {"corners far apart, clipped small", {-20000, 4, 40, 10, 12, 38}, {20, 10, 6, 6}},
    };
    for (const Case& k : cases) EXPECT_EQ(compare(k.c, k.clip), "") << k.what;
}

TEST(TriangleFillerTest, MatchesOnRandomTriangles) {
    // The fixed seed repeats the same sequence on each run with the same standard library, so a
    // reported index can be found again.
    std::mt19937 random(11);
    // Reaches 12 pixels past each side, from -12 to 60, so corners also fall off the surface.
    std::uniform_real_distribution<float> along(-12, kSize + 12);
    std::uniform_int_distribution<int> edge(0, kSize);
    for (int i = 0; i < 400; ++i) {
        Corners c{along(random), along(random), along(random), along(random), along(random), along(random)};
        int x = edge(random), y = edge(random);
        // Odd rounds use the whole surface. In even ones x = 20 gives a clip from 10 to 38, and x
        // = 48 gives width 0, an empty clip. It never leaves the surface, as x / 2 + 48 - x is at
        // most 48.
        SDL_Rect clip = i % 2 ? kWhole : SDL_Rect{x / 2, y / 2, kSize - x, kSize - y};
        // Stops at the first mismatch, unlike the table above, which goes on to report each
        // failing case.
        ASSERT_EQ(compare(c, clip), "") << "triangle " << i << ": " << c.x0 << "," << c.y0 << " " << c.x1 << ","
                                        << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// Most triangles of a frame cover a few pixels: fractions, both windings, slivers, clips.
TEST(TriangleFillerTest, MatchesOnRandomSmallTriangles) {
    std::mt19937 random(29);
    std::uniform_real_distribution<float> anchor(-4, kSize + 4), offset(-6, 6), sliver(-0.9f, 0.9f);
    std::uniform_int_distribution<int> edge(0, kSize);
    for (int i = 0; i < 600; ++i) {
        const float x = anchor(random), y = anchor(random);
        // The anchor is itself the third corner and the others lie within 6 pixels of it, so the
        // triangle spans at most about 12 pixels each way.
        Corners c{x + offset(random), y + offset(random), x + offset(random), y + offset(random), x, y};
        // Every fifth round moves the third corner off the anchor to less than a pixel from the
        // second, leaving a sliver or no area at all.
        if (i % 5 == 0) c.x2 = c.x1 + sliver(random), c.y2 = c.y1 + sliver(random);
        int cx = edge(random), cy = edge(random);
        // Every third round clips. The + 1 keeps the clip from being empty: cx = 48 gives one
        // column at 24, cx = 0 gives 17 columns from 0.
        SDL_Rect clip = i % 3 ? kWhole : SDL_Rect{cx / 2, cy / 2, (kSize - cx) / 3 + 1, (kSize - cy) / 3 + 1};
        ASSERT_EQ(compare(c, clip), "") << "triangle " << i << ": " << c.x0 << "," << c.y0 << " " << c.x1 << ","
                                        << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

}  // namespace
