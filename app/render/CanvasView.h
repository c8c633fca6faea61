#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"

#include <algorithm>

namespace window {

// Where the canvas sits in the output: scaled to fit, centred, with bars on the
// sides that do not match its shape (letterbox). The canvas is 750 units wide;
// the front end gives it the output's shape (eng::Canvas::heightFor), so bars
// show only where the output is squatter or taller than any shape it takes.
struct CanvasView {
    static constexpr float kWidth = eng::Canvas::kWidth;
    static constexpr float kHeight = eng::Canvas::kHeight;  // the reference screen's

    float scale = 1;
    float offsetX = 0, offsetY = 0;  // output pixels of the canvas's top-left corner
    float height = kHeight;          // the canvas's height in canvas units
    int outputWidth = static_cast<int>(kWidth), outputHeight = static_cast<int>(kHeight);

    // The canvas as the scene is laid out now (eng::Canvas::height()) fitted into the output.
    static CanvasView fit(int outputWidth, int outputHeight) {
        return fit(outputWidth, outputHeight, eng::Canvas::height());
    }
    // A canvas of `height` units fitted into the output.
    static CanvasView fit(int outputWidth, int outputHeight, float height) {
        CanvasView v;
        v.outputWidth = outputWidth;
        v.outputHeight = outputHeight;
        v.height = height;
        v.scale = std::min(outputWidth / kWidth, outputHeight / height);
        v.offsetX = (outputWidth - kWidth * v.scale) / 2;
        v.offsetY = (outputHeight - height * v.scale) / 2;
        return v;
    }

    eng::Vec2 toPixels(eng::Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    eng::Vec2 toCanvas(eng::Vec2 pixels) const { return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale}; }
    eng::Rect toPixels(const eng::Rect& r) const {
        return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
    }
    // The canvas in canvas units and in output pixels.
    eng::Rect canvasRect() const { return {0, 0, kWidth, height}; }
    eng::Rect canvasPixels() const { return toPixels(canvasRect()); }
};

}  // namespace window
