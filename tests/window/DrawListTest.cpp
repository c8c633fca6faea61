// What a frame records decides what is repainted: a key must tell apart any two
// triangles whose pixels may differ, the comparison must cover where a moved
// triangle was and is, and the dirty areas must cover every changed rect.
#include "app/render/DirtyRegion.h"
#include "app/render/DrawList.h"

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

// A made-up address that serves only as a distinct value to record; nothing may draw with it. Zero
// would give null, the same as no texture.
SDL_Texture* fakeTexture(uintptr_t n) { return reinterpret_cast<SDL_Texture*>(n * 64); }

// The baseline that tests alter one field at a time: its box runs from (100, 100) to (160, 150),
// well inside the clip.
struct Triangle {
    SDL_Vertex v[3] = {{{100, 100}, {200, 40, 40, 255}, {0, 0}},
                       {{160, 100}, {200, 40, 40, 255}, {1, 0}},
                       {{130, 150}, {200, 40, 40, 255}, {0, 1}}};
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Rect clip{0, 0, 750, 1334};
};

// Records the triangle alone in a fresh list, so the key cannot depend on neighbours. The clip is
// set first because it applies to what is recorded after it.
uint64_t keyOf(const Triangle& t, uint64_t frame = 1) {
    DrawList list;
    list.begin(750, 1334, frame);
    list.setClip(&t.clip);
    list.triangle(t.texture, t.v, t.blend);
    return list.ops().at(0).key;
}

// One area has to hold the whole of `r`; a rect split between two adjoining areas does not count
// as covered.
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
    // The changes are kept tiny on purpose, such as one float step or one colour level, so a key
    // that rounds its input would be caught. The swap keeps the same three corners and alters only
    // their order.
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
        // A new triangle each turn keeps the changes from adding up, so a failure points at one
        // property.
        Triangle t;
        c.apply(t);
        EXPECT_NE(keyOf(t), base) << c.what;
    }
}

// Neither list sets a clip, so both rely on the state begin() leaves. If the two entries made
// different keys, the same picture recorded the other way would look changed.
TEST(DrawListKeyTest, TheManyVertexEntryAndTheOneTriangleEntryAgree) {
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
    // Triangle i has its left edge at 15i and its top at 100 + 30i. Number 20 therefore covers x
    // 300 to 360 and y 700 to 750, and the move of 90.5 takes it to a fractional position, 390.5
    // to 450.5.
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
    // Only distant triangles are checked: the direct neighbours share 20 rows with number 20 and
    // may rightly fall in a dirty area.
    for (int i : {0, 5, 35, 39})
        for (const SDL_Rect& a : dirty.areas()) {
            const SDL_Rect b = now.bounds(static_cast<size_t>(i));
            const bool apart = b.x + b.w <= a.x || a.x + a.w <= b.x || b.y + b.h <= a.y || a.y + a.h <= b.y;
            EXPECT_TRUE(apart) << "triangle " << i << " did not change";
        }

    DirtyRegion none;
    // Records over the used list with the layout `now` holds, under yet another frame number. Old
    // operations left by begin(), or a frame number leaking into the comparison, would show up as
    // a change.
    record(before, 3, 90.5f);
    now.changesSince(before, none);
    EXPECT_TRUE(none.areas().empty()) << "two frames alike change nothing";
}

// Edges are half open: rects that merely touch, such as x 0 to 10 and x 10 to 20, do not overlap.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A fighter moving on a sliced floor: its triangles sort between the floor's
// strips by depth, so the runs between two strips change length from frame to
// frame by far more than a few. The strips themselves stay as they were.
TEST(DrawListChangeTest, StillStripsBetweenLongRunsOfAMovedShapeAreNotRepainted) {
    auto record = [](DrawList& list, uint64_t frame, int before, int after) {
        list.begin(750, 1334, frame);
        auto strip = [&list](float y) {
            const SDL_FRect r{0, y, 750, 40};
            list.fill(&r, 1, SDL_Color{120, 30, 30, 255}, SDL_BLENDMODE_NONE);
        };
        // The frame number shifts the shape by 3 pixels a frame: offsets are 6k + 3 in frame 1 and
        // 6k + 6 in frame 2, so no triangle matches one of the other frame. All lie at y 600 to
        // 650, clear of the strips that start at 900, so a dirty strip can only come from a bad
        // match.
        auto shape = [&list, frame](int count, int from) {
            for (int i = 0; i < count; ++i) {
                Triangle t;
                const float dx = static_cast<float>((from + i) % 20) * 6 + static_cast<float>(frame) * 3;
                for (SDL_Vertex& v : t.v) v.position.x += dx + 200, v.position.y += 500;
                list.triangle(nullptr, t.v, SDL_BLENDMODE_NONE);
            }
        };
        strip(900);
        shape(before, 0);
        strip(1000);
        shape(after, before);
        strip(1100);
    };
    // Each pair holds the lengths of the runs before and after the middle strip. From {10, 70} to
    // {70, 10} the total stays at 83 operations while the middle strip moves from index 11 to 71.
    struct Case {
        const char* what;
        int before[2], now[2];
    };
    const Case cases[] = {
        {"the run before the middle strip grows", {10, 70}, {70, 10}},
        {"the run after it grows", {70, 10}, {10, 70}},
        {"one run goes", {0, 80}, {80, 0}},
        {"both grow", {5, 5}, {60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList before, now;
        record(before, 1, c.before[0], c.before[1]);
        record(now, 2, c.now[0], c.now[1]);
        DirtyRegion dirty;
        now.changesSince(before, dirty);
        ASSERT_FALSE(dirty.areas().empty());
        // The strips sit at the first index, right after the first run, and at the end: 0, 71 and
        // 82 in the first case.
        for (size_t strip : {size_t{0}, static_cast<size_t>(c.now[0]) + 1, now.ops().size() - 1})
            for (const SDL_Rect& a : dirty.areas()) EXPECT_FALSE(overlaps(a, now.bounds(strip))) << "strip " << strip;
    }
}

// Outside the repainted areas every pixel must see the same operations in the
// same order in both frames: random lists of fills (some alike, so that keys
// repeat), each changed by removals, additions and moves.
TEST(DrawListChangeTest, OutsideTheChangesEveryPixelIsDrawnByTheSameOperationsInOrder) {
    // A small canvas makes the fills overlap heavily and keeps the check of every pixel
    // affordable. Fills may start at 88 and be 40 long, so some run past the edge.
    constexpr int kSide = 96;
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> place(0, kSide - 8), length(4, 40), shade(0, 5), percent(0, 99);
    auto any = [&] {
        return SDL_FRect{static_cast<float>(place(random)), static_cast<float>(place(random)),
                         static_cast<float>(length(random)), static_cast<float>(length(random))};
    };
    struct Fill {
        SDL_FRect r;
        uint8_t shade;
    };
    auto record = [](DrawList& list, uint64_t frame, const std::vector<Fill>& fills) {
        list.begin(kSide, kSide, frame);
        for (const Fill& f : fills) {
            const uint8_t c = static_cast<uint8_t>(40 * f.shade);
            list.fill(&f.r, 1, SDL_Color{c, c, c, 255}, SDL_BLENDMODE_NONE);
        }
    };
    // The keys of the operations of `list` drawn at (x, y), in their order.
    auto seenAt = [](const DrawList& list, int x, int y) {
        // bounds(i) belongs to ops()[i], so walking the indices upwards yields the drawing order
        // at that pixel.
        std::vector<uint64_t> keys;
        for (size_t i = 0; i < list.ops().size(); ++i)
            if (overlaps(list.bounds(i), SDL_Rect{x, y, 1, 1})) keys.push_back(list.ops()[i].key);
        return keys;
    };
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Fill> was;
        for (int i = 0; i < 60; ++i) was.push_back({any(), static_cast<uint8_t>(shade(random))});
        // Exact copies give equal keys at different places in the list, where matching by key
        // alone could pair the wrong two.
        for (int i = 0; i < 10; ++i) was.push_back(was[static_cast<size_t>(place(random)) % was.size()]);
        std::vector<Fill> is;
        for (const Fill& f : was) {
            const int roll = percent(random);
            if (roll < 8) continue;                                                  // gone
            if (roll < 14) is.push_back({any(), f.shade});                           // replaced
            is.push_back(f);
            if (roll >= 95) is.push_back({any(), static_cast<uint8_t>(shade(random))});  // added
        }
        // Zero to five moves. Stopping at one remaining fill means the list is never empty after
        // the erase, so the modulo below has no zero divisor.
        for (int moves = percent(random) % 6; moves > 0 && is.size() > 1; --moves) {
            const size_t from = static_cast<size_t>(percent(random)) % is.size();
            // Taken by value, since the erase would leave a reference pointing at another fill.
            const Fill f = is[from];
            is.erase(is.begin() + static_cast<long>(from));
            is.insert(is.begin() + static_cast<long>(static_cast<size_t>(percent(random)) % is.size()), f);
        }
        DrawList before, now;
        record(before, 1, was);
        record(now, 2, is);
        DirtyRegion dirty;
        now.changesSince(before, dirty);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Dirty pixels are repainted anyway. This test would also pass if everything were
                // dirty; the tests above guard against repainting too much.
                if (covered(dirty.areas(), SDL_Rect{x, y, 1, 1})) continue;
                ASSERT_EQ(seenAt(now, x, y), seenAt(before, x, y)) << "at " << x << ", " << y;
            }
    }
}

TEST(DrawListChangeTest, ATriangleOutsideItsClipTouchesNothing) {
    DrawList list;
    list.begin(750, 1334, 1);
    const SDL_Rect canvas{0, 0, 90, 90};
    list.setClip(&canvas);
    list.triangle(nullptr, Triangle{}.v, SDL_BLENDMODE_NONE);
    // The operation is still recorded, so index 0 exists. The triangle starts at 100, beyond the
    // clip's end at 90, and the cut may leave a zero or negative size.
    const SDL_Rect b = list.bounds(0);
    EXPECT_TRUE(b.w <= 0 || b.h <= 0);
}

TEST(DirtyRegionTest, EveryAddedRectStaysCoveredWithinTheLimit) {
    // Rects around two far apart spots in turn, as two fighters' triangles come, and strays.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> jitter(-60, 60), size(1, 40), stray(0, 700);
    DirtyRegion dirty;
    std::vector<SDL_Rect> added;
    for (int i = 0; i < 3000; ++i) {
        SDL_Rect r{0, 0, size(random), size(random)};
        // Every 97th rect, the first included, is a stray that may land far from both spots and so
        // puts pressure on the limit.
        if (i % 97 == 0) {
            r.x = stray(random), r.y = stray(random) + 600;
        } else {
            // Alternating spots cover x 90 to 250 and 460 to 620, so consecutive rects never
            // touch.
            const int spot = i % 2 ? 150 : 520;
            r.x = spot + jitter(random), r.y = 700 + jitter(random);
        }
        dirty.add(r);
        added.push_back(r);
        // Checked after every add, since the limit has to hold while rects are still coming in.
        ASSERT_LE(dirty.areas().size(), DirtyRegion::kMaxAreas);
    }
    // Checked at the end, so that merging later rects cannot have dropped an earlier one.
    for (const SDL_Rect& r : added) ASSERT_TRUE(covered(dirty.areas(), r)) << r.x << ", " << r.y;
}

TEST(DirtyRegionTest, AfterClearingARectWhereAnAreaWasIsAddedAgain) {
    DirtyRegion dirty;
    dirty.add({100, 100, 200, 200});
    dirty.add({500, 500, 50, 50});
    dirty.clear();
    // Each rect lies inside one of the areas just cleared. If clear() left any trace of those,
    // add() could take the rect for covered and skip it.
    for (const SDL_Rect& r : {SDL_Rect{150, 150, 10, 10}, SDL_Rect{510, 510, 5, 5}}) {
        dirty.add(r);
        EXPECT_TRUE(covered(dirty.areas(), r)) << r.x << ", " << r.y;
    }
}

}  // namespace
