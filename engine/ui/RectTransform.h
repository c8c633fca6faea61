#pragma once
#include "engine/scene/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

#include <string_view>

namespace eng {

class GameObject;

// Places a UI object inside its parent's rectangle.
//
// Layout fields live in the parent's layout space: x right, y up, in canvas
// units, (0, 0) the parent's bottom-left corner; anchors and the pivot are
// fractions of a rectangle, (0, 0) bottom-left, (1, 1) top-right.
//   anchor box  = parent rect between anchorMin and anchorMax
//   size        = anchor box size + sizeDelta
//   pivot point = the anchor box's point at `pivot` + anchoredPosition + Transform local position
//   rect        = size placed so that its point at `pivot` is the pivot point
// The Transform's local position (x, y; y up) is therefore an extra offset on
// top of the layout: that is what code and tweens move. Its local scale (x, y)
// scales the rect and everything below it about the pivot point. Local rotation
// and z play no part in layout or hit tests.
//
// A canvas object's rect is the whole canvas. An object without a RectTransform
// fills its parent's rect (pivot in the centre) and still passes its Transform
// offset and scale on to its children; at the top of a tree without a canvas the
// parent rect is the canvas.
class RectTransform final : public ComponentOf<RectTransform> {
public:
    // One object's layout space and how it maps onto the canvas.
    struct Frame {
        Vec2 min, max;  // the object's rect in its own layout space (y up)
        Vec2 scale{1, 1}, offset;  // layout point p lands on canvas-up point p * scale + offset

        // The rect in canvas coordinates (top-left origin, y down).
        Rect canvasRect() const;
        Vec2 size() const { return max - min; }
    };

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 a);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 a);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s);

    // Size in layout units, before any scale.
    Vec2 size() const { return frameOf(*gameObject()).size(); }
    // Where the object is on the canvas now.
    Rect rect() const { return frameOf(*gameObject()).canvasRect(); }

    static Frame canvasFrame();
    // The frame of `child` laid out inside its parent's frame.
    static Frame childFrame(const Frame& parent, const GameObject& child);
    // The same for a child known to hold no canvas, with its RectTransform (or nullptr) at hand.
    static Frame layoutFrame(const Frame& parent, const GameObject& child, const RectTransform* rt);
    // Walks up to the canvas.
    static Frame frameOf(const GameObject& obj);
    static Rect rectOf(const GameObject& obj) { return frameOf(obj).canvasRect(); }

    std::string_view typeName() const override { return "RectTransform"; }
    void load(const nlohmann::json& settings) override;

private:
    void set(Vec2& field, Vec2 v);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
};

}  // namespace eng
