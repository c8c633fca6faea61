#pragma once
#include "engine/ui/Canvas.h"

// The canvas at another screen's height for one test, the reference height after it.
struct CanvasHeight {
    explicit CanvasHeight(float height) { eng::Canvas::setHeight(height); }
    ~CanvasHeight() { eng::Canvas::setHeight(eng::Canvas::kHeight); }
    CanvasHeight(const CanvasHeight&) = delete;
    CanvasHeight& operator=(const CanvasHeight&) = delete;
};
