#pragma once
#include "app/render/CanvasView.h"

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/WorldCanvas.h"

#include <SDL_rect.h>

#include <utility>
#include <vector>

struct SDL_Texture;

namespace eng {
class Camera;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace eng

namespace window {

class DrawList;
class TextCache;
class TextureCache;

// Draws every canvas over the world in the UI's own order: images with their
// colour, picture and fill, texts from the text cache, the widget states
// (a held button darkens, a disabled one fades), the caret of the field
// being edited, and each canvas's playing particle systems as bursts over its
// graphics, in canvas units.
//
// A canvas hanging below an object of the world (one with a parent, and no
// canvas above it) is in the world: it is laid out as any canvas, then drawn
// at its real size with the canvas's centre on the point where the main
// camera sees its object, so bars and numbers over a fighter follow the
// fighter and the camera. That point is kept `kWorldCanvasInset` inside the
// screen, below the heads-up display's top bar, so that a bar over a grown
// boss stays readable with the number rising above it; two world canvases closer than `kWorldCanvasClear`
// (two fighters seen one behind the other) are moved apart, one up and one
// down; and the canvas is not drawn while its object is behind the camera.
class UiRenderer {
public:
    UiRenderer(TextureCache& textures, TextCache& texts) : textures_(textures), texts_(texts) {}

    // Records every canvas into `list`.
    void draw(eng::Engine& engine, const CanvasView& view, DrawList& list);

    // How a widget's state changes the look of its target graphic.
    static constexpr eng::Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr eng::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // How far inside the screen's edges a world canvas's centre stays (canvas units).
    static constexpr eng::Vec2 kWorldCanvasInset = eng::WorldCanvas::kInset;
    // How far apart, across or up and down, two world canvases' centres must be so that
    // their bars and the names under them do not overlap (canvas units).
    static constexpr eng::Vec2 kWorldCanvasClear = eng::WorldCanvas::kClear;

    // Where world canvases seen at `points` (canvas units) are drawn: each kept inside the
    // screen, and kept clear of the ones before it.
    static void placeWorldCanvases(std::vector<eng::Vec2>& points);
    // How fast UI burst particles fall, as a share of their speed a second.
    static constexpr float kBurstFall = 0.25f;

private:
    // Where one canvas's layout lands on the screen.
    struct Placement {
        eng::Vec2 offset;  // canvas units
        bool inWorld = false;
        bool shown = true;
    };

    Placement placementOf(const eng::GameObject& canvasObject) const;
    void placeAll(const std::vector<const eng::Canvas*>& canvases);
    void drawParticles(const eng::GameObject& obj, const Placement& at);
    void findTints();
    eng::Color tintOf(const eng::Graphic* g) const;
    bool clipTo(const eng::Rect& clip);
    void drawImage(const eng::Image& image, const eng::Rect& rect, eng::Color color);
    void drawRadial(const eng::Image& image, const eng::Rect& px, eng::Color color, SDL_Texture* tex);
    void drawText(eng::Text& text, const eng::Rect& rect, eng::Color tint, bool caret, double clock);

    DrawList* list_ = nullptr;
    TextureCache& textures_;
    TextCache& texts_;
    CanvasView view_;
    const eng::Camera* camera_ = nullptr;
    eng::UiTree tree_;
    std::vector<const eng::Canvas*> canvases_;  // a copy: collecting refills the tree's own list
    std::vector<Placement> placements_;         // one per canvas
    std::vector<eng::Vec2> worldPoints_;
    std::vector<SDL_FRect> particles_;
    std::vector<std::pair<const eng::Graphic*, eng::Color>> tints_;
};

}  // namespace window
