#pragma once
#include "app/render/CanvasView.h"
#include "app/render/FontSet.h"

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class ContentFiles;
}

namespace window {

// A strip across the window with a message the player must see (progress not
// being saved, a damaged game file), drawn over the game. It sits on the open
// ground just above the upgrade cards and grows upwards, so it hides neither
// the HUD's top bar (level, coins, diamonds, settings) nor the fighters' names
// and bars, nor the cards. The text's texture is built once per message.
class NoticeBanner {
public:
    NoticeBanner(SDL_Renderer* renderer, const eng::ContentFiles& content);
    ~NoticeBanner();
    NoticeBanner(const NoticeBanner&) = delete;
    NoticeBanner& operator=(const NoticeBanner&) = delete;

    // Draws `text` over the canvas; nothing for an empty text.
    void draw(const std::string& text, const CanvasView& view);

    static constexpr float kTextSize = 26;  // canvas units
    static constexpr float kPadding = 14;
    // The strip's lower edge, in canvas units: the top of the upgrade cards.
    static constexpr float kBottom = 1096;

private:
    void build(const std::string& text, int pixelSize, int wrapWidth);

    SDL_Renderer* renderer_;
    FontSet fonts_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string built_;
    int builtSize_ = 0, builtWrap_ = 0;
};

}  // namespace window
