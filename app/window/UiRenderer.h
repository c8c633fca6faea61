#pragma once
#include "window/CanvasView.h"

#include "engine/math/Color.h"
#include "engine/ui/UiTree.h"

#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class Engine;
class Graphic;
class Image;
class Text;
}  // namespace eng

namespace window {

class TextCache;
class TextureCache;

// Draws every canvas over the world in the UI's own order: images with their
// colour, picture and fill, texts from the text cache, the widget states
// (a held button darkens, a disabled one fades) and the caret of the field
// being edited.
class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
        : renderer_(renderer), textures_(textures), texts_(texts) {}

    void draw(eng::Engine& engine, const CanvasView& view);

    // How a widget's state changes the look of its target graphic.
    static constexpr eng::Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr eng::Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

private:
    void findTints();
    eng::Color tintOf(const eng::Graphic* g) const;
    bool clipTo(const eng::Rect& clip);
    void drawImage(const eng::Image& image, const eng::Rect& rect, eng::Color color);
    void drawRadial(const eng::Image& image, const eng::Rect& px, eng::Color color, SDL_Texture* tex);
    void drawText(eng::Text& text, const eng::Rect& rect, eng::Color tint, bool caret, double clock);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    TextCache& texts_;
    CanvasView view_;
    eng::UiTree tree_;
    std::vector<std::pair<const eng::Graphic*, eng::Color>> tints_;
};

}  // namespace window
