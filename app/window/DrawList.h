#pragma once
#include <SDL_render.h>
#include <SDL_surface.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

// One frame's drawing as plain operations (triangles, filled rects, texture
// copies), each with the clip it is drawn under, the pixels it can touch and
// a key of everything that decides its pixels. Played back whole it makes the
// same SDL calls the renderers used to make directly; played back inside an
// area it repaints just that area. Two frames' lists are compared to find the
// areas that changed.
class DrawList {
public:
    enum class Kind : uint8_t { Triangles, Fill, Copy };
    struct Op {
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_ScaleMode scale = SDL_ScaleModeNearest;  // copies
        SDL_Texture* texture = nullptr;
        SDL_Color color{};  // fills' colour, copies' colour and alpha mod
        SDL_Rect clip{};
        SDL_Rect bounds{};  // inside the clip; empty when it draws nothing
        SDL_Rect src{};     // copies
        SDL_FRect dst{};    // copies
        uint32_t first = 0, count = 0;  // vertices (triangles) or rects (fills)
        uint64_t key = 0;
        // A scaled copy's sampling follows its clip rect, so it is repainted whole or not at all.
        bool wholeOnly = false;
        // Lies inside a box given to changedBox() in its frame, which stands for its bounds when it changes.
        bool boxed = false;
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
    // One triangle whose drawer keys it: `key` stands for its corners, colours and texture
    // coordinates, and the texture and blending they come with. A `boxed` one lies inside a box
    // given to changedBox() in this frame and in each frame it is boxed.
    void triangle(SDL_Texture* texture, const SDL_Vertex* vertices, SDL_BlendMode blend, uint64_t key, bool boxed);
    // Output pixels (before the margin and clip every operation's bounds get) that changed from the
    // last frame: the bounds of boxed triangles that changed are taken to lie inside these.
    void changedBox(float x0, float y0, float x1, float y1);

    // Draws the operations from `from` up to `to` that reach into `area`, clipped to it.
    // With `output` (the surface the software renderer draws into, when nothing else is
    // drawn to), one-colour opaque triangles are filled straight into its pixels.
    void play(SDL_Renderer* renderer, const SDL_Rect& area, size_t from = 0, size_t to = SIZE_MAX,
              SDL_Surface* output = nullptr);
    // Appends the bounds of the operations of this list and of `before` that
    // are not in both in the same order: outside them the two frames match.
    void changesSince(const DrawList& before, std::vector<SDL_Rect>& out) const;

    const std::vector<Op>& ops() const { return ops_; }
    int outputWidth() const { return width_; }
    int outputHeight() const { return height_; }

private:
    void add(Op& op, float x0, float y0, float x1, float y1);
    // The pixels an operation drawn inside these coordinates may touch, inside the clip.
    SDL_Rect boundsOf(float x0, float y0, float x1, float y1) const;
    uint64_t keyOf(const Op& op) const;
    void draw(SDL_Renderer* renderer, const Op& op) const;
    // An opaque triangle of one colour, which TriangleFiller draws as the renderer would.
    bool fillable(const Op& op) const;
    void fillTriangle(SDL_Renderer* renderer, SDL_Surface* output, const Op& op, const SDL_Rect& clip);
    // Draws the run of triangles starting at `at`; returns the last operation it drew.
    size_t playTriangles(SDL_Renderer* renderer, size_t at, size_t end, const SDL_Rect& area, const SDL_Rect& clip);

    int width_ = 0, height_ = 0;
    SDL_Rect clip_{};
    uint64_t frame_ = 0;  // makes fresh copies' keys unlike those of the frame before
    std::vector<Op> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FRect> rects_;
    std::vector<SDL_Vertex> batch_;
    std::vector<SDL_Rect> boxes_;  // changedBox()
    // Comparing: which keys each list holds, a bit per key modulo kKeyBits.
    static constexpr uint64_t kKeyBits = 1 << 16;
    mutable std::vector<uint64_t> inBefore_, inNow_;
    // Playing: whether SDL holds drawing not yet done, and the last colour mapped to a pixel.
    bool queued_ = false;
    SDL_Color mapped_{};
    const SDL_PixelFormat* format_ = nullptr;
    uint32_t pixel_ = 0;
};

}  // namespace window
