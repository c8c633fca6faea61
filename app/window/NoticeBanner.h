#pragma once
#include "app/window/CanvasView.h"
#include "app/window/FontSet.h"

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class ContentFiles;
}

namespace window {

// A strip across the top of the window with a message the player must see
// (progress not being saved), drawn over the game. The text's texture is
// built once per message.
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
