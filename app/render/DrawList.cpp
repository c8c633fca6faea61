/*
 * Records a frame's drawing as operations, finds where two frames differ, and replays the
 * operations that reach into an area. begin() has to come first, since it sets the output size and
 * the opening clip that later operations refer to. Every operation appends one Op and one box, so
 * an index means the same operation in ops_ and boxes_, while its vertices, rects or copy lie in
 * side arrays. changesSince() walks two lists by key and hands the differing bounds to a
 * DirtyRegion, coverWhole() widens that region around scaled copies, and play() draws into the
 * surface's pixels or through SDL, keeping the recorded order.
 */
#include "app/render/DrawList.h"

#include "app/render/DirtyRegion.h"
#include "app/render/KeyHasher.h"
#include "app/render/RectFiller.h"
#include "app/render/SoftwareBlend.h"
#include "app/render/TriangleFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace window {
namespace {

// Two operations that swapped places are both repainted when each is further than this from
// the other's place: skipping to either would take a long run of the other list with it.
constexpr size_t kLookAhead = 24;

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Coordinates this small (NaN is not) are floored and ceiled to an int without a library call.
constexpr float kSmall = 1e9f;

// The cast cuts towards zero, so just the negative fractions need the correction: -1.5 becomes -1,
// is less than it and gives -2, while 1.5 stays at 1. Needs a value that fits an int.
int smallFloor(float x) {
    int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i));
}

// The mirror of smallFloor(): 1.2 is cut to 1, is greater than it and gives 2, while -1.2 is cut
// to -1 and stays.
int smallCeil(float x) {
    int i = static_cast<int>(x);
    return i + (x > static_cast<float>(i));
}

int floorToInt(float x) { return std::fabs(x) < kSmall ? smallFloor(x) : static_cast<int>(std::floor(x)); }

// Rounds up by flooring the negated value: 1.2 turns into -1.2, floors to -2 and comes back as 2.
int ceilToInt(float x) { return -floorToInt(-x); }

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles apart from each other give a size of 0, never a negative one: 0 to 10 and 20 to
    // 30 make x0 20 and x1 10, so a width of 0. play() relies on this for its starting clip.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) { return a.x == b.x && a.y == b.y; }

// Two triangles with an edge in common, which the software renderer may take for a rectangle.
bool shareEdge(const SDL_Vertex* a, const SDL_Vertex* b) {
    // Counts matching pairs by exact comparison. A triangle with two equal corners can reach 2
    // through a single common point, which merely ends a batch early.
    int shared = 0;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            if (samePoint(a[i].position, b[k].position)) ++shared;
    return shared >= 2;
}

// The value serves to compare colours for equality, so the byte order of the machine does not
// matter.
uint32_t packed(SDL_Color c) {
    uint32_t p;
    std::memcpy(&p, &c, sizeof p);
    return p;
}

// SDL_MapRGBA for one surface, without the call for the formats TriangleFiller fills most.
class PixelMap {
public:
    // Keeps the pointer, so the format must outlive the map. A null format is allowed as long as
    // no colour is mapped, which play() ensures by using the map only with an output.
    explicit PixelMap(const SDL_PixelFormat* format) : format_(format) {
        if (!format) return;
        if (format->format == SDL_PIXELFORMAT_ARGB8888) argb_ = true, mask_ = 0xffffffffu;
        if (format->format == SDL_PIXELFORMAT_RGB888) argb_ = true, mask_ = 0x00ffffffu;
    }
    // Whether the pixels are in the byte order SoftwareBlend blends; RGB888 has no alpha byte.
    bool blends() const { return argb_; }
    // Has a meaning only where blends() is true: a format other than the two above gives false
    // here even if it has alpha.
    bool alpha() const { return mask_ == 0xffffffffu; }
    uint32_t operator()(SDL_Color c) const {
        if (!argb_) return SDL_MapRGBA(format_, c.r, c.g, c.b, c.a);
        // Red 0x12, green 0x34, blue 0x56 and alpha 0xff make 0xff123456; the mask for RGB888 then
        // leaves 0x00123456.
        const uint32_t p = uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
        return p & mask_;
    }

private:
    const SDL_PixelFormat* format_;
    bool argb_ = false;
    uint32_t mask_ = 0;
};

}  // namespace

void DrawList::begin(int outputWidth, int outputHeight, uint64_t frame) {
    width_ = outputWidth;
    height_ = outputHeight;
    frame_ = frame;
    ops_.clear();
    boxes_.clear();
    changed_.clear();
    clips_.clear();
    clipKeys_.clear();
    vertices_.clear();
    rects_.clear();
    copies_.clear();
    wholeOnly_.clear();
    // Clip numbers start at 0 again, so a share kept from the last frame could match clip 0 of
    // this one while standing for another rectangle.
    keyed_ = Keyed{};
    index_.forget();
    // Comes last because it needs the new size and the emptied clips_. It leaves one clip in the
    // list, which the `clips_.size() - 1` of later operations depends on.
    setClip(nullptr);
}

void DrawList::setClip(const SDL_Rect* clip) {
    SDL_Rect whole{0, 0, width_, height_};
    SDL_Rect c = clip ? intersect(*clip, whole) : whole;
    // Setting the same clip again keeps its number, so a run of triangles can go on sharing a key
    // and a batch.
    if (!clips_.empty() && sameRect(clips_.back(), c)) return;
    clips_.push_back(c);
    clip_ = Box{c.x, c.y, c.x + c.w, c.y + c.h};
    KeyHasher h;
    // The key is made from the rectangle and not from its number, so two frames that number their
    // clips differently still match.
    h.add(c);
    clipKeys_.push_back(h.value());
}

// The reference holds until ops_ grows again. The caller must call add() once for each push(), or
// boxes_ falls out of step.
DrawList::Op& DrawList::push(Kind kind, SDL_Texture* texture, SDL_BlendMode blend) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    op.texture = texture;
    op.blend = blend;
    op.clip = static_cast<uint32_t>(clips_.size() - 1);
    return op;
}

void DrawList::fill(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend) {
    if (count <= 0) return;
    Op& op = push(Kind::Fill, nullptr, blend);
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
    add(x0, y0, x1, y1);
    // Has to follow the filling of the colour, range and rects, as keyOf() reads them.
    op.key = keyOf(op);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend,
                    SDL_ScaleMode scale, bool fresh) {
    Op& op = push(Kind::Copy, texture, blend);
    op.color = mod;
    op.first = static_cast<uint32_t>(copies_.size());
    op.count = 1;
    copies_.push_back(CopyOp{src, dst, scale});
    // The destination size is cut to whole pixels before comparing: a source 64 wide drawn 64.4
    // wide counts as unscaled, one drawn 63.9 wide as scaled.
    if (src.w != static_cast<int>(dst.w) || src.h != static_cast<int>(dst.h))
        wholeOnly_.push_back(static_cast<uint32_t>(ops_.size() - 1));
    add(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    op.key = keyOf(op);
    // With the frame number mixed in, the same copy recorded in the next frame gets another key,
    // so changesSince() repaints it though its texture and rectangles compare equal.
    if (fresh) {
        KeyHasher h;
        h.add(op.key);
        h.add(frame_);
        op.key = h.value() ^ 0x9e3779b97f4a7c15ull;
    }
}

void DrawList::triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode blend) {
    if (count < 3) return;
    // A single triangle goes the way that can mark it fillable. Longer lists stay unfillable and
    // are drawn through SDL.
    if (count == 3) {
        triangle(texture, vertices, blend);
        return;
    }
    Op& op = push(Kind::Triangles, texture, blend);
    op.first = static_cast<uint32_t>(vertices_.size());
    op.count = static_cast<uint32_t>(count);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        const SDL_FPoint& p = vertices[i].position;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    add(x0, y0, x1, y1);
    op.key = keyOf(op);
}

void DrawList::triangle(SDL_Texture* texture, const SDL_Vertex* v, SDL_BlendMode blend) {
    Op& op = addTriangle(texture, v, blend);
    op.key = triangleKey(op, v);
}

// The corners are not hashed here. If they or the colours change while `key` stays the same,
// changesSince() takes the triangle as unchanged and the old pixels remain.
void DrawList::triangle(SDL_Texture* texture, const SDL_Vertex* v, SDL_BlendMode blend, uint64_t key, bool boxed) {
    Op& op = addTriangle(texture, v, blend);
    op.boxed = boxed;
    KeyHasher h;
    h.add(shareOf(op));
    h.add(key);
    op.key = h.value();
}

void DrawList::changedBox(float x0, float y0, float x1, float y1) {
    const Box b = boxOf(x0, y0, x1, y1);
    // Testing x is enough, since boxOf() resets both axes when either is empty. The box is cut to
    // the clip in force at this call.
    if (b.x0 < b.x1) changed_.push_back(SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
}

DrawList::Op& DrawList::addTriangle(SDL_Texture* texture, const SDL_Vertex* v, SDL_BlendMode blend) {
    const SDL_FPoint &a = v[0].position, &b = v[1].position, &d = v[2].position;
    add(std::min(std::min(a.x, b.x), d.x), std::min(std::min(a.y, b.y), d.y), std::max(std::max(a.x, b.x), d.x),
        std::max(std::max(a.y, b.y), d.y));
    Op& op = ops_.emplace_back();  // made in place: there are thousands a frame
    op.kind = Kind::Triangles;
    op.texture = texture;
    op.blend = blend;
    op.clip = static_cast<uint32_t>(clips_.size() - 1);
    op.first = static_cast<uint32_t>(vertices_.size());
    op.count = 3;
    const uint32_t c = packed(v[0].color);
    // The corners must agree in alpha too: 255 at two of them and 254 at the third sends the
    // triangle through SDL.
    op.fillable = !texture && (blend == SDL_BLENDMODE_NONE || blend == SDL_BLENDMODE_BLEND) &&
                  packed(v[1].color) == c && packed(v[2].color) == c;
    if (op.fillable) op.color = v[0].color;
    for (int i = 0; i < 3; ++i) vertices_.push_back(v[i]);
    return op;
}

void DrawList::add(float x0, float y0, float x1, float y1) { boxes_.push_back(boxOf(x0, y0, x1, y1)); }

DrawList::Box DrawList::boxOf(float x0, float y0, float x1, float y1) const {
    int left, top, right, bottom;
    if (std::fabs(x0) < kSmall && std::fabs(y0) < kSmall && std::fabs(x1) < kSmall && std::fabs(y1) < kSmall) {
        // For x from 10.3 to 20.5 this gives 10 and 21, and the margin below makes it 9 up to but
        // not including 23, before the clip cuts it.
        left = smallFloor(x0), top = smallFloor(y0), right = smallCeil(x1), bottom = smallCeil(y1);
    } else {
        left = floorToInt(x0), top = floorToInt(y0), right = ceilToInt(x1), bottom = ceilToInt(y1);
    }
    // A pixel of margin: the renderer rounds and truncates coordinates its own way.
    Box b{std::max(left - 1, clip_.x0), std::max(top - 1, clip_.y0), std::min(right + 2, clip_.x1),
          std::min(bottom + 2, clip_.y1)};
    // An empty Box fails every comparison in reaching(), whatever the area, so an operation
    // clipped away is never played.
    if (b.x0 >= b.x1 || b.y0 >= b.y1) b = Box{};
    return b;
}

SDL_Rect DrawList::bounds(size_t i) const {
    const Box& b = boxes_[i];
    // The corners of an empty box are the extremes of int, and subtracting them would overflow.
    if (b.x0 >= b.x1) return SDL_Rect{};
    return SDL_Rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

uint64_t DrawList::triangleKey(const Op& op, const SDL_Vertex* v) {
    // The rest of the key is the exact bytes of the corners.
    static_assert(3 * sizeof(SDL_Vertex) == 7 * sizeof(uint64_t) + sizeof(uint32_t));
    // Three vertices of 20 bytes are 60 bytes: seven words of 8 and a rest of 4, widened to fill
    // the eighth.
    uint64_t w[8];
    std::memcpy(w, v, 7 * sizeof(uint64_t));
    uint32_t last;
    std::memcpy(&last, reinterpret_cast<const unsigned char*>(v) + 7 * sizeof(uint64_t), sizeof last);
    w[7] = last;
    return KeyHasher::ofEightWords(shareOf(op), w);
}

// The kind is hashed but not compared, which holds because the callers pass nothing but triangles.
uint64_t DrawList::shareOf(const Op& op) {
    // What the triangles of a run share (clip, texture, blending) is keyed once for the run.
    if (op.clip != keyed_.clip || op.texture != keyed_.texture || op.blend != keyed_.blend) {
        KeyHasher h;
        h.add(clipKeys_[op.clip]);
        h.add(op.kind);
        h.add(op.blend);
        h.add(op.texture);
        keyed_ = Keyed{op.texture, op.blend, op.clip, h.value()};
    }
    return keyed_.key;
}

// Where the data starts in the side arrays is left out on purpose: it shifts when an earlier
// operation comes or goes, and the key must stay the same then.
uint64_t DrawList::keyOf(const Op& op) const {
    KeyHasher h;
    h.add(clipKeys_[op.clip]);
    h.add(op.kind);
    h.add(op.blend);
    h.add(op.texture);
    h.add(op.color);
    h.add(op.count);
    switch (op.kind) {
        case Kind::Triangles: h.bytes(&vertices_[op.first], op.count * sizeof(SDL_Vertex)); break;
        case Kind::Fill: h.bytes(&rects_[op.first], op.count * sizeof(SDL_FRect)); break;
        case Kind::Copy: {
            const CopyOp& c = copies_[op.first];
            h.add(c.scale);
            h.add(c.src);
            h.add(c.dst);
            break;
        }
    }
    return h.value();
}

// Needs `from` below `end`, as play() checks; otherwise the unsigned difference wraps round.
size_t DrawList::reaching(size_t from, size_t end, const Box& area) {
    // Without a branch per operation: those of the two fighters go in and out of an area in turn.
    if (hits_.size() < end - from) hits_.resize(end - from);
    const Box* b = boxes_.data();
    uint32_t* hit = hits_.data();
    size_t n = 0;
    for (size_t i = from; i < end; ++i) {
        // Written for every operation but kept only if the count moves on. With 1 and 3 of 0 to 3
        // reaching in, 0 is overwritten by 1 and 2 by 3, leaving 1, 3 and a count of 2.
        hit[n] = static_cast<uint32_t>(i);
        n += static_cast<size_t>((b[i].x0 < area.x1) & (area.x0 < b[i].x1) & (b[i].y0 < area.y1) & (area.y0 < b[i].y1));
    }
    return n;
}

void DrawList::play(SDL_Renderer* renderer, const SDL_Rect& area, size_t from, size_t to, SDL_Surface* output) {
    // The negative size equals no clip that intersect() makes, so the first operation given to SDL
    // sets its clip. `clip` is what SDL was last told, `c` what the current operation needs;
    // direct fills leave `clip` alone.
    SDL_Rect clip{0, 0, -1, -1};
    queued_ = true;  // whatever was asked of SDL before this call
    if (output && !TriangleFiller::fits(output)) output = nullptr;
    const size_t end = std::min(to, ops_.size());
    Box box;
    // An empty area keeps the default box, which no operation reaches into.
    if (!empty(area)) box = Box{area.x, area.y, area.x + area.w, area.y + area.h};
    const size_t count = from < end ? reaching(from, end, box) : 0;
    // Clips change seldom in a list: each is cut to the area once.
    uint32_t clipped = UINT32_MAX;
    SDL_Rect c{};
    const PixelMap pixel(output ? output->format : nullptr);
    for (size_t h = 0; h < count; ++h) {
        const Op& op = ops_[hits_[h]];
        if (op.clip != clipped) {
            clipped = op.clip;
            c = intersect(clips_[op.clip], area);
        }
        // Thousands of opaque triangles a frame, against a few dozen of the rest.
        if (output && op.fillable && op.blend == SDL_BLENDMODE_NONE) {
            // Without the flush, SDL could draw earlier operations after this one and cover it.
            flushQueued(renderer);
            TriangleFiller::fill(output, c, &vertices_[op.first], pixel(op.color));
            continue;
        }
        if (output && paintsItself(op, pixel.blends())) {
            flushQueued(renderer);
            paint(output, op, c, pixel(op.color), pixel.alpha());
            continue;
        }
        queued_ = true;
        if (!sameRect(c, clip)) {
            clip = c;
            SDL_RenderSetClipRect(renderer, &clip);
        }
        if (op.kind == Kind::Triangles) {
            // Steps to the last hit drawn: a run over hits 5 to 8 returns 8, and the loop goes on
            // with 9.
            h = playTriangles(renderer, h, count, area, clip);
            continue;
        }
        draw(renderer, op);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

size_t DrawList::playTriangles(SDL_Renderer* renderer, size_t at, size_t count, const SDL_Rect& area,
                               const SDL_Rect& clip) {
    // Neighbours in the order with the same texture, blending and clip go in one call, as long as
    // no two in a row share an edge: the software renderer takes such a pair for a rectangle and
    // may leave part of it out (SDL 2.26).
    const Op& first = ops_[hits_[at]];
    batch_.assign(vertices_.begin() + first.first, vertices_.begin() + first.first + first.count);
    size_t last = at;
    for (size_t h = at + 1; h < count; ++h) {
        const Op& op = ops_[hits_[h]];
        if (op.kind != Kind::Triangles || op.texture != first.texture || op.blend != first.blend || op.count != 3 ||
            first.count != 3)
            break;
        // Different clips can be equal once cut to the area: 0 to 100 and 0 to 200 both become 0
        // to 50 in an area that ends at 50.
        if (op.clip != first.clip && !sameRect(intersect(clips_[op.clip], area), clip)) break;
        // Looks back at the last three vertices of the batch, which exist because triangles()
        // refuses fewer than three. A fillable triangle may join a run begun by one that is not,
        // and SDL then draws it in its turn.
        if (shareEdge(&batch_[batch_.size() - 3], &vertices_[op.first])) break;
        batch_.insert(batch_.end(), vertices_.begin() + op.first, vertices_.begin() + op.first + 3);
        last = h;
    }
    // SDL takes the blend mode from the texture for textured geometry and from the renderer for
    // the rest.
    if (first.texture)
        SDL_SetTextureBlendMode(first.texture, first.blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, first.blend);
    SDL_RenderGeometry(renderer, first.texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    return last;
}

// paint() takes whatever is not a triangle for a rect fill, so copies and other blend modes must
// be refused here.
bool DrawList::paintsItself(const Op& op, bool blends) {
    const bool blended = op.blend == SDL_BLENDMODE_BLEND;
    switch (op.kind) {
        case Kind::Triangles: return op.fillable && (!blended || blends);
        case Kind::Fill: return op.blend == SDL_BLENDMODE_NONE || (blended && blends);
        case Kind::Copy: return false;
    }
    return false;
}

void DrawList::paint(SDL_Surface* output, const Op& op, const SDL_Rect& clip, uint32_t pixel, bool alpha) {
    const bool blended = op.blend == SDL_BLENDMODE_BLEND;
    if (op.kind == Kind::Triangles) {
        if (blended)
            TriangleFiller::blend(output, clip, &vertices_[op.first], SoftwareBlend::Triangle(op.color));
        else
            TriangleFiller::fill(output, clip, &vertices_[op.first], pixel);
        return;
    }
    const SDL_FRect* rect = &rects_[op.first];
    if (blended) {
        const SoftwareBlend::Rect blend(op.color, alpha);
        for (uint32_t i = 0; i < op.count; ++i) RectFiller::blend(output, clip, rect[i], blend);
    } else {
        for (uint32_t i = 0; i < op.count; ++i) RectFiller::fill(output, clip, rect[i], pixel);
    }
}

void DrawList::draw(SDL_Renderer* renderer, const Op& op) const {
    switch (op.kind) {
        case Kind::Triangles: break;  // playTriangles
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, op.blend);
            SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectsF(renderer, &rects_[op.first], static_cast<int>(op.count));
            break;
        case Kind::Copy: {
            const CopyOp& c = copies_[op.first];
            // SDL keeps these settings on the texture, so each copy sets them afresh; otherwise it
            // would inherit those of an earlier copy of the same texture.
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureScaleMode(op.texture, c.scale);
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            SDL_RenderCopyF(renderer, op.texture, &c.src, &c.dst);
            break;
        }
    }
}

const KeyIndex& DrawList::index() const {
    // Made at the first request and again only after begin() forgets it, so the frame must be
    // fully recorded before it is compared.
    if (!index_.built()) index_.build(ops_);
    return index_;
}

void DrawList::changesSince(const DrawList& before, DirtyRegion& out) const {
    const std::vector<Op>& a = before.ops_;
    const std::vector<Op>& b = ops_;
    // The list compared last frame made its index then.
    const KeyIndex& inBefore = before.index();
    const KeyIndex& inNow = index();
    // Walks both lists at once. From A B C to B C A, B lies 1 ahead in the old list and A 2 ahead
    // in the new one, so the old A is added and skipped, B and C match, and the new A is added by
    // the last loop.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].key == b[j].key) {
            ++i, ++j;
            continue;
        }
        // Where each side's operation comes later on the other side, if it does. A fighter
        // that moved is a long run of operations new on one side and gone on the other,
        // with the still ones around it (floor slices between its parts) kept in order.
        // A triangle boxed this frame is of a mesh recorded anew: its key is new, and its box covers it.
        const size_t k = b[j].boxed ? KeyIndex::kNone : inBefore.find(b[j].key, i + 1);
        const size_t l = inNow.find(a[i].key, j + 1);
        // The old operation is gone. If the new one is unknown to the old list as well, both are
        // added: A B C against A X C repaints B and X, then meets again at C.
        if (l == KeyIndex::kNone) {
            before.addChange(i++, out);
            if (k == KeyIndex::kNone) addChange(j++, out);
        } else if (k == KeyIndex::kNone) {
            addChange(j++, out);
        } else if (k - i > kLookAhead && l - j > kLookAhead) {
            // With distances of 30 and 40, both over kLookAhead, one operation is given up on each
            // side instead of 30 on one.
            before.addChange(i++, out);
            addChange(j++, out);
        } else if (k - i <= l - j) {
            // Takes the shorter way to the next match; what is skipped counts as changed.
            for (; i < k; ++i) before.addChange(i, out);
        } else {
            for (; j < l; ++j) addChange(j, out);
        }
    }
    for (; i < a.size(); ++i) before.addChange(i, out);
    for (; j < b.size(); ++j) addChange(j, out);
    // The boxes of `before` are not added, so those of this frame must also cover where its
    // changed boxed triangles stood.
    for (const SDL_Rect& r : changed_) out.add(r);
}

void DrawList::coverWhole(DirtyRegion& region) const {
    bool grown = true;
    while (grown) {
        // Growing an area can merge it with others, and the result may cut through a copy already
        // passed, so the passes repeat until one changes nothing.
        grown = false;
        for (uint32_t at : wholeOnly_)
            if (region.growOver(bounds(at))) grown = true;
    }
}

void DrawList::addChange(size_t i, DirtyRegion& out) const {
    // An operation that draws nothing has a zero rectangle here, which DirtyRegion::add() drops.
    if (!ops_[i].boxed) out.add(bounds(i));
}

}  // namespace window
