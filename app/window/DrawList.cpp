/*
 * Records a frame's drawing as a list of operations, each with its clip, pixel bounds and a key,
 * so that a later frame can be compared with it and repainted in part. begin() empties the list,
 * setClip() holds for the operations recorded after it, and changesSince() walks two lists by key
 * to collect the bounds that differ. play() then draws what touches one area, through SDL or, for
 * plain triangles, straight into the output surface. Operations refer to shared vertex and rect
 * arrays by index, which stays valid while those arrays grow.
 */
#include "app/window/DrawList.h"

#include "app/window/KeyHasher.h"
#include "app/window/TriangleFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace window {
namespace {

// How far ahead the comparison looks for an operation that moved in the order.
constexpr size_t kLookAhead = 24;

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// std::floor and std::ceil to an int, without a library call for the coordinates of a frame.
int floorToInt(float x) {
    if (!(x > -1e9f && x < 1e9f)) return static_cast<int>(std::floor(x));
    int i = static_cast<int>(x);
    // The cast drops the fraction towards zero, one too high for negative fractions: -2.5 becomes
    // -2, which is greater than -2.5, so the result is -3. A whole -2 stays -2.
    return x < static_cast<float>(i) ? i - 1 : i;
}

int ceilToInt(float x) { return -floorToInt(-x); }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether two rects share a pixel: empty(intersect(a, b)) turned round, without making the rect.
bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // Right and bottom edges are exclusive: a rect at x = 0 with width 10 and one starting at x =
    // 10 touch but do not overlap.
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; }

// Two triangles with an edge in common, which the software renderer may take for a rectangle.
bool shareEdge(const SDL_Vertex* a, const SDL_Vertex* b) {
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            if (samePoint(a[i].position, b[k].position)) ++shared;
    return shared >= 2;
}

// SIZE_MAX means not found within the window. An operation that moved further counts as removed
// and added, which costs extra repainting but loses no change.
size_t find(const std::vector<DrawList::Op>& ops, size_t from, uint64_t key) {
    size_t end = std::min(ops.size(), from + kLookAhead);
    for (size_t i = from; i < end; ++i)
        if (ops[i].key == key) return i;
    return SIZE_MAX;
}

void addBounds(const DrawList::Op& op, std::vector<SDL_Rect>& out) {
    // Boxed operations add nothing here; their changes reach the result only as rects given to
    // changedBox().
    if (!op.boxed && !empty(op.bounds)) out.push_back(op.bounds);
}

}  // namespace

void DrawList::begin(int outputWidth, int outputHeight, uint64_t frame) {
    width_ = outputWidth;
    height_ = outputHeight;
    frame_ = frame;
    ops_.clear();
    vertices_.clear();
    rects_.clear();
    boxes_.clear();
    // Comes after the new size is stored, since a null clip means the whole output.
    setClip(nullptr);
}

void DrawList::setClip(const SDL_Rect* clip) {
    SDL_Rect whole{0, 0, width_, height_};
    clip_ = clip ? intersect(*clip, whole) : whole;
}

void DrawList::fill(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend) {
    if (count <= 0) return;
    Op& op = ops_.emplace_back();
    op.kind = Kind::Fill;
    op.blend = blend;
    op.color = color;
    op.first = static_cast<uint32_t>(rects_.size());
    op.count = static_cast<uint32_t>(count);
    float x0 = rects[0].x, y0 = rects[0].y, x1 = x0, y1 = y0;
    for (int i = 0; i < count; ++i) {
        const SDL_FRect& r = rects[i];
        rects_.push_back(r);
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    add(op, x0, y0, x1, y1);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod,
                    SDL_BlendMode blend, SDL_ScaleMode scale, bool fresh) {
    Op& op = ops_.emplace_back();
    op.kind = Kind::Copy;
    op.texture = texture;
    op.src = src;
    op.dst = dst;
    op.color = mod;
    op.blend = blend;
    op.scale = scale;
    // Marks copies that change size. The cast drops fractions, so a source 64 wide drawn 64.5 wide
    // is not marked, while one drawn 65 wide is.
    op.wholeOnly = src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h);
    add(op, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    // The key holds the texture's handle, not its pixels, so new pixels in the same texture would
    // pass for unchanged. Mixing in the frame number makes the key differ from the last frame's.
    if (fresh) {
        KeyHasher h;
        h.add(ops_.back().key);
        h.add(frame_);
        ops_.back().key = h.value() ^ 0x9e3779b97f4a7c15ull;
    }
}

void DrawList::triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode blend) {
    if (count < 3) return;
    Op& op = ops_.emplace_back();  // made in place: there are thousands a frame
    op.kind = Kind::Triangles;
    op.texture = texture;
    op.blend = blend;
    op.first = static_cast<uint32_t>(vertices_.size());
    op.count = static_cast<uint32_t>(count);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    add(op, x0, y0, x1, y1);
}

// The caller's key stands for the vertices, texture and blending, and only the clip is mixed in
// here. It must change whenever one of those does, or changesSince() takes the new triangle for
// the old one.
void DrawList::triangle(SDL_Texture* texture, const SDL_Vertex* v, SDL_BlendMode blend, uint64_t key, bool boxed) {
    Op& op = ops_.emplace_back();
    op.kind = Kind::Triangles;
    op.texture = texture;
    op.blend = blend;
    op.first = static_cast<uint32_t>(vertices_.size());
    op.count = 3;
    op.boxed = boxed;
    vertices_.insert(vertices_.end(), v, v + 3);
    const float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
    const float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
    const float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
    const float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
    op.clip = clip_;
    op.bounds = boundsOf(x0, y0, x1, y1);
    KeyHasher h;
    h.add(key);
    h.add(op.clip);
    op.key = h.value();
}

void DrawList::changedBox(float x0, float y0, float x1, float y1) {
    SDL_Rect r = boundsOf(x0, y0, x1, y1);
    if (!empty(r)) boxes_.push_back(r);
}

SDL_Rect DrawList::boundsOf(float x0, float y0, float x1, float y1) const {
    // A pixel of margin: the renderer rounds and truncates coordinates its own way.
    SDL_Rect box{floorToInt(x0) - 1, floorToInt(y0) - 1, 0, 0};
    // Measured from the lowered corner: x from 10.2 to 20.5 gives box.x = 9 and a width of 21 + 2
    // - 9 = 14, so pixels 9 to 22 before clipping.
    box.w = ceilToInt(x1) + 2 - box.x;
    box.h = ceilToInt(y1) + 2 - box.y;
    return intersect(box, clip_);
}

// Called last, once the operation's fields and its rects or vertices are stored, because the key
// hashes them. The clip has to be set before keyOf() for the same reason.
void DrawList::add(Op& op, float x0, float y0, float x1, float y1) {
    op.clip = clip_;
    op.bounds = boundsOf(x0, y0, x1, y1);
    op.key = keyOf(op);
}

// op.first stays out of the key: the same shape sits at another index when something before it
// comes or goes, and must still match.
uint64_t DrawList::keyOf(const Op& op) const {
    KeyHasher h;
    h.add(op.kind);
    h.add(op.blend);
    h.add(op.texture);
    h.add(op.clip);
    if (op.kind == Kind::Triangles) {
        // Thousands a frame: what triangles leave at their defaults is left out.
        h.bytes(&vertices_[op.first], op.count * sizeof(SDL_Vertex));
        return h.value();
    }
    h.add(op.scale);
    h.add(op.color);
    h.add(op.src);
    h.add(op.dst);
    if (op.kind == Kind::Fill) h.bytes(&rects_[op.first], op.count * sizeof(SDL_FRect));
    return h.value();
}

void DrawList::play(SDL_Renderer* renderer, const SDL_Rect& area, size_t from, size_t to, SDL_Surface* output) {
    // No intersection has a negative size, so this start value makes the first operation sent to
    // SDL set its clip.
    SDL_Rect clip{0, 0, -1, -1};
    queued_ = true;  // whatever was asked of SDL before this call
    if (output && !TriangleFiller::fits(output)) output = nullptr;
    const size_t end = std::min(to, ops_.size());
    for (size_t i = from; i < end; ++i) {
        const Op& op = ops_[i];
        if (!overlap(op.bounds, area)) continue;
        SDL_Rect c = intersect(op.clip, area);
        if (output && fillable(op)) {
            fillTriangle(renderer, output, op, c);
            continue;
        }
        queued_ = true;
        if (!sameRect(c, clip)) {
            clip = c;
            SDL_RenderSetClipRect(renderer, &clip);
        }
        if (op.kind == Kind::Triangles) {
            // Returns the last operation it dealt with, and the loop's ++i goes on after it. If 5,
            // 6 and 8 were batched and 7 lies outside the area, play() resumes at 9.
            i = playTriangles(renderer, i, end, area, clip);
            continue;
        }
        draw(renderer, op);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

size_t DrawList::playTriangles(SDL_Renderer* renderer, size_t at, size_t end, const SDL_Rect& area,
                               const SDL_Rect& clip) {
    // Neighbours in the order with the same texture, blending and clip go in one call, as long as
    // no two in a row share an edge: the software renderer takes such a pair for a rectangle and
    // may leave part of it out (SDL 2.26).
    const Op& first = ops_[at];
    batch_.assign(vertices_.begin() + first.first, vertices_.begin() + first.first + first.count);
    size_t last = at;
    for (size_t i = at + 1; i < end; ++i) {
        const Op& op = ops_[i];
        if (!overlap(op.bounds, area)) continue;
        // Stopping at the first mismatch keeps the drawing order. Operations with more than three
        // vertices go alone, as the edge test looks at just the last three in the batch.
        if (op.kind != Kind::Triangles || op.texture != first.texture || op.blend != first.blend ||
            !sameRect(intersect(op.clip, area), clip) || op.count != 3 || first.count != 3)
            break;
        if (shareEdge(&batch_[batch_.size() - 3], &vertices_[op.first])) break;
        batch_.insert(batch_.end(), vertices_.begin() + op.first, vertices_.begin() + op.first + 3);
        last = i;
    }
    // SDL_RenderGeometry blends by the texture's mode when there is one, and otherwise by the
    // renderer's draw mode.
    if (first.texture)
        SDL_SetTextureBlendMode(first.texture, first.blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, first.blend);
    SDL_RenderGeometry(renderer, first.texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    return last;
}

bool DrawList::fillable(const Op& op) const {
    // The filler writes one ready pixel value over what is there, so texture, blending or
    // differing corner colours rule it out.
    if (op.kind != Kind::Triangles || op.texture || op.blend != SDL_BLENDMODE_NONE || op.count != 3) return false;
    const SDL_Vertex* v = &vertices_[op.first];
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return same(v[0].color, v[1].color) && same(v[1].color, v[2].color);
}

void DrawList::fillTriangle(SDL_Renderer* renderer, SDL_Surface* output, const Op& op, const SDL_Rect& clip) {
    // What SDL was asked to draw before this triangle must be in the pixels first.
    if (queued_) SDL_RenderFlush(renderer);
    // A run of filled triangles flushes once; play() sets this again at the next operation that
    // goes to SDL.
    queued_ = false;
    const SDL_Vertex* v = &vertices_[op.first];
    const SDL_Color c = v[0].color;
    if (c.r != mapped_.r || c.g != mapped_.g || c.b != mapped_.b || c.a != mapped_.a || output->format != format_) {
        mapped_ = c;
        format_ = output->format;
        pixel_ = SDL_MapRGBA(output->format, c.r, c.g, c.b, c.a);
    }
    TriangleFiller::fill(output, clip, v, pixel_);
}

void DrawList::draw(SDL_Renderer* renderer, const Op& op) const {
    switch (op.kind) {
        case Kind::Triangles: break;  // playTriangles
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, op.blend);
            SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectsF(renderer, &rects_[op.first], static_cast<int>(op.count));
            break;
        case Kind::Copy:
            // SDL keeps these settings on the texture, so each copy sets them all, whatever an
            // earlier use of the same texture left.
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureScaleMode(op.texture, op.scale);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            SDL_RenderCopyF(renderer, op.texture, &op.src, &op.dst);
            break;
    }
}

// Appends to `out` the bounds of operations found in one list but not matched in the other. From A
// B C to A X B C, X is unknown before and B is found one step ahead, so only X is added. From A B
// to B A, the tie skips the old A, B matches, and the new A is added by the tail loop.
void DrawList::changesSince(const DrawList& before, std::vector<SDL_Rect>& out) const {
    const std::vector<Op>& a = before.ops_;
    const std::vector<Op>& b = ops_;
    // Most of what moved has a key found nowhere in the other list: a bit per key says so
    // before the look ahead (a set bit may still be another key's).
    auto seen = [](const std::vector<Op>& ops, std::vector<uint64_t>& bits) {
        // kKeyBits has to be a multiple of 64, or the highest keys would index past the last word.
        bits.assign(kKeyBits / 64, 0);
        for (const Op& op : ops) bits[(op.key % kKeyBits) / 64] |= uint64_t{1} << (op.key % 64);
    };
    auto in = [](const std::vector<uint64_t>& bits, uint64_t key) {
        return (bits[(key % kKeyBits) / 64] >> (key % 64)) & 1;
    };
    seen(a, inBefore_);
    seen(b, inNow_);
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].key == b[j].key) {
            ++i, ++j;
            continue;
        }
        // Whichever side skips fewer operations to meet the other again.
        size_t k = in(inBefore_, b[j].key) ? find(a, i + 1, b[j].key) : SIZE_MAX;
        size_t l = in(inNow_, a[i].key) ? find(b, j + 1, a[i].key) : SIZE_MAX;
        if (k != SIZE_MAX && (l == SIZE_MAX || k - i <= l - j)) {
            for (; i < k; ++i) addBounds(a[i], out);
        } else if (l != SIZE_MAX) {
            for (; j < l; ++j) addBounds(b[j], out);
        } else {
            // Neither key turns up ahead, so one operation took the other's place: the old bounds
            // need repainting as well as the new.
            addBounds(a[i++], out);
            addBounds(b[j++], out);
        }
    }
    for (; i < a.size(); ++i) addBounds(a[i], out);
    for (; j < b.size(); ++j) addBounds(b[j], out);
    out.insert(out.end(), boxes_.begin(), boxes_.end());
}

}  // namespace window
