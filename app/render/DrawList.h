#pragma once
#include "app/render/KeyIndex.h"

#include <SDL_render.h>
#include <SDL_surface.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

class DirtyRegion;

// One frame's drawing as plain operations (triangles, filled rects, texture
// copies), each with the clip it is drawn under, the pixels it can touch and
// a key of everything that decides its pixels. Played back whole it makes the
// same SDL calls the renderers used to make directly; played back inside an
// area it repaints just that area. Two frames' lists are compared to find the
// areas that changed.
class DrawList {
public:
    enum class Kind : uint8_t { Triangles, Fill, Copy };
    // Kept small: the world records thousands a frame. What only copies need lies aside.
    struct Op {
        uint64_t key = 0;
        SDL_Texture* texture = nullptr;
        uint32_t first = 0, count = 0;  // vertices (triangles), rects (fills) or the copy
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{};  // fills' colour, copies' colour and alpha mod, a fillable triangle's colour
        uint32_t clip = 0;  // into the clips of the list
        Kind kind = Kind::Fill;
        // A triangle of one colour, opaque or blended, which TriangleFiller draws as the renderer would.
        bool fillable = false;
        // Lies inside a box given to changedBox() in its frame, which stands for its bounds when it changes.
        bool boxed = false;
    };
    struct CopyOp {
        SDL_Rect src{};
        SDL_FRect dst{};
        SDL_ScaleMode scale = SDL_ScaleModeNearest;
    };

    // Starts a frame for an output of this size; the clip is the whole output.
    // `frame` numbers the frames of every list compared with this one, so that
    // fresh copies of two frames in a row never share a key.
    void begin(int outputWidth, int outputHeight, uint64_t frame);
    // nullptr: the whole output.
    void setClip(const SDL_Rect* clip);
    void fill(const SDL_FRect* rects, int count, SDL_Color color, SDL_BlendMode blend);
    // `fresh`: the texture was built this frame, so it may sit where another one was.
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color mod, SDL_BlendMode blend,
              SDL_ScaleMode scale, bool fresh);
    void triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode blend);
    // The same for exactly one triangle, as the world hands them over.
    void triangle(SDL_Texture* texture, const SDL_Vertex* vertices, SDL_BlendMode blend);
    // One triangle its drawer keys: `key` stands for its corners, colours and texture coordinates.
    // A `boxed` one lies inside a box given to changedBox() in each frame it is boxed in.
    void triangle(SDL_Texture* texture, const SDL_Vertex* vertices, SDL_BlendMode blend, uint64_t key, bool boxed);
    // Output coordinates (before the margin and clip every operation's bounds get) where this frame
    // differs from the last: they stand for the bounds of the boxed triangles that changed.
    void changedBox(float x0, float y0, float x1, float y1);

    // Draws the operations from `from` up to `to` that reach into `area`, clipped to it.
    // With `output` (the surface the software renderer draws into, when nothing else is
    // drawn to), one-colour triangles and rect fills are filled straight into its pixels.
    void play(SDL_Renderer* renderer, const SDL_Rect& area, size_t from = 0, size_t to = SIZE_MAX,
              SDL_Surface* output = nullptr);
    // Adds the bounds of the operations of this list and of `before` that
    // are not in both in the same order: outside them the two frames match.
    void changesSince(const DrawList& before, DirtyRegion& out) const;
    // Grows `region` so that each operation that must be drawn whole lies
    // inside one of its areas or outside all.
    void coverWhole(DirtyRegion& region) const;

    const std::vector<Op>& ops() const { return ops_; }
    // The pixels operation `i` can touch, inside its clip; empty when it draws nothing.
    SDL_Rect bounds(size_t i) const;
    // The scaled copies: their sampling follows their clip rect, so each is repainted whole or not at all.
    const std::vector<uint32_t>& wholeOnly() const { return wholeOnly_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }

private:
    // Bounds as corners, so that telling one wholly outside an area takes four comparisons.
    struct Box {
        int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;  // empty: outside every area
    };

    Op& push(Kind kind, SDL_Texture* texture, SDL_BlendMode blend);
    void add(float x0, float y0, float x1, float y1);
    // The pixels drawing inside these coordinates may touch, inside the clip.
    Box boxOf(float x0, float y0, float x1, float y1) const;
    // A one-triangle operation, all but its key.
    Op& addTriangle(SDL_Texture* texture, const SDL_Vertex* v, SDL_BlendMode blend);
    // What the operation's clip, kind, blending and texture add to its key.
    uint64_t shareOf(const Op& op);
    // Adds operation `i`'s bounds, unless a changed box stands for them.
    void addChange(size_t i, DirtyRegion& out) const;
    uint64_t keyOf(const Op& op) const;
    uint64_t triangleKey(const Op& op, const SDL_Vertex* v);
    void draw(SDL_Renderer* renderer, const Op& op) const;
    // Whether `op` is drawn straight into the output's pixels: opaque fills and one-colour
    // triangles, and blended ones where the output's pixels are in the order SoftwareBlend blends.
    static bool paintsItself(const Op& op, bool blends);
    // What SDL was asked to draw before must be in the pixels before they are drawn into.
    void flushQueued(SDL_Renderer* renderer) {
        if (queued_) SDL_RenderFlush(renderer);
        queued_ = false;
    }
    // `pixel`: the op's colour mapped to the output; `alpha`: whether the output keeps an alpha byte.
    void paint(SDL_Surface* output, const Op& op, const SDL_Rect& clip, uint32_t pixel, bool alpha);
    // Draws the run of triangles starting at hit `at`; returns the last hit it drew.
    size_t playTriangles(SDL_Renderer* renderer, size_t at, size_t count, const SDL_Rect& area, const SDL_Rect& clip);
    // Lists in hits_ the operations from `from` up to `end` whose bounds reach into `area`; returns how many.
    size_t reaching(size_t from, size_t end, const Box& area);
    // Where the list's keys stand, made once per frame.
    const KeyIndex& index() const;

    int width_ = 0, height_ = 0;
    uint64_t frame_ = 0;  // makes fresh copies' keys unlike those of the frame before
    std::vector<Op> ops_;
    std::vector<Box> boxes_;         // one per operation
    std::vector<SDL_Rect> changed_;  // changedBox()
    std::vector<SDL_Rect> clips_;
    Box clip_;                        // the last of them
    std::vector<uint64_t> clipKeys_;  // what each clip adds to the keys drawn under it
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FRect> rects_;
    std::vector<CopyOp> copies_;
    std::vector<uint32_t> wholeOnly_;
    std::vector<SDL_Vertex> batch_;
    std::vector<uint32_t> hits_;
    // The share of the last triangle's key that the triangles after it with the same clip,
    // texture and blending have too.
    struct Keyed {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        uint32_t clip = UINT32_MAX;
        uint64_t key = 0;
    } keyed_;
    mutable KeyIndex index_;
    // Playing: whether SDL holds drawing not yet done.
    bool queued_ = false;
};

}  // namespace window
