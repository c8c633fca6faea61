#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <algorithm>

namespace window {

// Where the 750 x 1334 canvas sits in the output: scaled to fit, centred, with
// bars on the sides that do not match its shape (letterbox).
struct CanvasView {
    static constexpr float kWidth = eng::Canvas::kWidth;
    static constexpr float kHeight = eng::Canvas::kHeight;

    float scale = 1;
    float offsetX = 0, offsetY = 0;  // output pixels of the canvas's top-left corner
    int outputWidth = static_cast<int>(kWidth), outputHeight = static_cast<int>(kHeight);

    static CanvasView fit(int outputWidth, int outputHeight) {
        CanvasView v;
        v.outputWidth = outputWidth;
        v.outputHeight = outputHeight;
        v.scale = std::min(outputWidth / kWidth, outputHeight / kHeight);
        v.offsetX = (outputWidth - kWidth * v.scale) / 2;
        v.offsetY = (outputHeight - kHeight * v.scale) / 2;
        return v;
    }

    eng::Vec2 toPixels(eng::Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    eng::Vec2 toCanvas(eng::Vec2 pixels) const { return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale}; }
    eng::Rect toPixels(const eng::Rect& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
    }
    // The canvas in output pixels.
    eng::Rect canvasPixels() const { return toPixels(eng::Rect{0, 0, kWidth, kHeight}); }
};

}  // namespace window
