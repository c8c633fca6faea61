// What a frame records decides what is repainted: a key must tell apart any two
// triangles whose pixels may differ, the comparison must cover where a moved
// triangle was and is, and the dirty areas must cover every changed rect.
#include "app/window/DirtyRegion.h"
#include "app/window/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using window::DirtyRegion;
using window::DrawList;

// A made-up address that serves as an identity and must not be dereferenced. Use n from 1 up,
// since 0 gives null, which means no texture.
SDL_Texture* fakeTexture(uintptr_t n) { return reinterpret_cast<SDL_Texture*>(n * 64); }

// The base case the tests vary: 60 wide and 50 high from 100, 100, untextured, unblended, with a
// clip as large as the canvas.
struct Triangle {
    SDL_Vertex v[3] = {{{100, 100}, {200, 40, 40, 255}, {0, 0}},
                       {{160, 100}, {200, 40, 40, 255}, {1, 0}},
                       {{130, 150}, {200, 40, 40, 255}, {0, 1}}};
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect clip{0, 0, 750, 1334};
};

// Records the triangle alone in a fresh list, so the key depends on nothing recorded earlier. The
// frame number is a parameter to show that it stays out of the key.
uint64_t keyOf(const Triangle& t, uint64_t frame = 1) {
    DrawList list;
    list.begin(750, 1334, frame);
    list.setClip(&t.clip);
    list.triangle(t.texture, t.v, t.blend);
    return list.ops().at(0).key;
}

// Asks for one area that holds all of r. A rectangle covered by two areas together, but by neither
// alone, counts as not covered.
bool covered(const std::vector<SDL_Rect>& areas, const SDL_Rect& r) {
    for (const SDL_Rect& a : areas)
        if (DirtyRegion::inside(r, a)) return true;
    return false;
}

TEST(DrawListKeyTest, EverythingThatDecidesATrianglesPixelsChangesItsKey) {
    const uint64_t base = keyOf(Triangle{});
    EXPECT_EQ(keyOf(Triangle{}, 7), base) << "the same triangle in another frame must keep its key";
    struct Change {
        std::string what;
        std::function<void(Triangle&)> apply;
    };
    // Each change touches one thing and by little, so a key that rounds or skips a field is
    // caught. The float step at 100 is about 0.0000076, and the swap keeps the same corners in
    // another order.
    const std::vector<Change> changes = {
        {"first corner by a float step", [](Triangle& t) { t.v[0].position.x = std::nextafter(100.0f, 101.0f); }},
        {"last corner", [](Triangle& t) { t.v[2].position.y += 1; }},
        {"one corner's colour", [](Triangle& t) { t.v[1].color.g = 41; }},
        {"one corner's alpha", [](Triangle& t) { t.v[2].color.a = 254; }},
        {"last corner's uv", [](Triangle& t) { t.v[2].tex_coord.y = 0.5f; }},
        {"texture", [](Triangle& t) { t.texture = fakeTexture(1); }},
        {"blending", [](Triangle& t) { t.blend = SDL_BLENDMODE_BLEND; }},
        {"clip", [](Triangle& t) { t.clip = {0, 0, 700, 1334}; }},
        {"two corners swapped", [](Triangle& t) { std::swap(t.v[0], t.v[1]); }},
    };
    for (const Change& c : changes) {
        Triangle t;
        c.apply(t);
        EXPECT_NE(keyOf(t), base) << c.what;
    }
}

TEST(DrawListKeyTest, TheManyVertexEntryAndTheOneTriangleEntryAgree) {
    // If the two entries disagreed, a triangle recorded through the other one in the next frame
    // would count as changed though its pixels are the same.
    Triangle t;
    DrawList a, b;
    a.begin(750, 1334, 1);
    b.begin(750, 1334, 1);
    a.triangle(nullptr, t.v, SDL_BLENDMODE_NONE);
    b.triangles(nullptr, t.v, 3, SDL_BLENDMODE_NONE);
    EXPECT_EQ(a.ops().at(0).key, b.ops().at(0).key);
}

// A row of triangles; one of them moves between the two frames.
TEST(DrawListChangeTest, AMovedTriangleDirtiesWhereItWasAndWhereItIsOnly) {
    // Triangle i covers x from 15i to 15i + 60 and y from 100 + 30i to 150 + 30i. Number 20 thus
    // starts at 300 to 360 across and 700 to 750 down, and a move of 90.5 takes it clear of its
    // old place.
    auto record = [](DrawList& list, uint64_t frame, float moved) {
        list.begin(750, 1334, frame);
        for (int i = 0; i < 40; ++i) {
            Triangle t;
            const float dx = 15.0f * static_cast<float>(i) + (i == 20 ? moved : 0);
            const float dy = 30.0f * static_cast<float>(i);
            for (SDL_Vertex& v : t.v) v.position.x += dx - 100, v.position.y += dy;
            list.triangle(nullptr, t.v, SDL_BLENDMODE_NONE);
        }
    };
    DrawList before, now;
    record(before, 1, 0);
    record(now, 2, 90.5f);
    DirtyRegion dirty;
    now.changesSince(before, dirty);
    ASSERT_FALSE(dirty.areas().empty());
    EXPECT_TRUE(covered(dirty.areas(), before.bounds(20))) << "where it was";
    EXPECT_TRUE(covered(dirty.areas(), now.bounds(20))) << "where it is";
    // Far from number 20 on both sides. Its neighbours are left out because their rows overlap its
    // own: number 19 reaches down to 720, past the 700 where 20 begins.
    for (int i : {0, 5, 35, 39})
        for (const SDL_Rect& a : dirty.areas()) {
            const SDL_Rect b = now.bounds(static_cast<size_t>(i));
            // Rectangles that share just an edge have no pixel in common and count as apart.
            const bool apart = b.x + b.w <= a.x || a.x + a.w <= b.x || b.y + b.h <= a.y || a.y + a.h <= b.y;
            EXPECT_TRUE(apart) << "triangle " << i << " did not change";
        }

    DirtyRegion none;
    // Records the older list again with the same move as now, so the two differ in frame number
    // alone. This also needs begin() to drop what the list held before.
    record(before, 3, 90.5f);
    now.changesSince(before, none);
    EXPECT_TRUE(none.areas().empty()) << "two frames alike change nothing";
}

TEST(DrawListChangeTest, ATriangleOutsideItsClipTouchesNothing) {
    DrawList list;
    list.begin(750, 1334, 1);
    // Ends at 90 both ways, while the triangle begins at 100, 100. Either side of the bounds at
    // zero or below means nothing to repaint.
    const SDL_Rect canvas{0, 0, 90, 90};
    list.setClip(&canvas);
    list.triangle(nullptr, Triangle{}.v, SDL_BLENDMODE_NONE);
    const SDL_Rect b = list.bounds(0);
    EXPECT_TRUE(b.w <= 0 || b.h <= 0);
}

TEST(DirtyRegionTest, EveryAddedRectStaysCoveredWithinTheLimit) {
    // Rects around two far apart spots in turn, as two fighters' triangles come, and strays.
    std::mt19937 random(5);
    // The standard leaves the distributions' results to the library, so the rectangles may differ
    // between platforms; the checks hold for whatever comes.
    std::uniform_int_distribution<int> jitter(-60, 60), size(1, 40), stray(0, 700);
    DirtyRegion dirty;
    std::vector<SDL_Rect> added;
    for (int i = 0; i < 3000; ++i) {
        SDL_Rect r{0, 0, size(random), size(random)};
        // 31 of the 3000 are strays, between 600 and 1300 down, which force the region to take in
        // places far from both spots.
        if (i % 97 == 0) {
            r.x = stray(random), r.y = stray(random) + 600;
        } else {
            // With the jitter and a width of up to 40, the spots span 90 to 250 and 460 to 620
            // across, so they stay apart.
            const int spot = i % 2 ? 150 : 520;
            r.x = spot + jitter(random), r.y = 700 + jitter(random);
        }
        dirty.add(r);
        added.push_back(r);
        // Checked after each add, as the limit has to hold all along. Coverage is checked at the
        // end, when later merging could have lost an early rectangle.
        ASSERT_LE(dirty.areas().size(), DirtyRegion::kMaxAreas);
    }
    for (const SDL_Rect& r : added) ASSERT_TRUE(covered(dirty.areas(), r)) << r.x << ", " << r.y;
}

TEST(DirtyRegionTest, AfterClearingARectWhereAnAreaWasIsAddedAgain) {
    DirtyRegion dirty;
    dirty.add({100, 100, 200, 200});
    dirty.add({500, 500, 50, 50});
    dirty.clear();
    // Each lies wholly inside one of the cleared areas (150 to 160 in 100 to 300, 510 to 515 in
    // 500 to 550). If clear() left anything behind, add() could take them for covered and leave
    // them out.
    for (const SDL_Rect& r : {SDL_Rect{150, 150, 10, 10}, SDL_Rect{510, 510, 5, 5}}) {
        dirty.add(r);
        EXPECT_TRUE(covered(dirty.areas(), r)) << r.x << ", " << r.y;
    }
}

}  // namespace
