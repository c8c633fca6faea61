/*
 * Draws a message on a translucent red strip, keeping the rendered text as a texture. draw() works
 * out the sizes from the view and calls build() when the text, font size or wrap width differs
 * from what was last built.
 */
#include "app/render/NoticeBanner.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace window {

NoticeBanner::NoticeBanner(SDL_Renderer* renderer, const eng::ContentFiles& content) : renderer_(renderer) {
    fonts_.load(content);
}

NoticeBanner::~NoticeBanner() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void NoticeBanner::build(const std::string& text, int pixelSize, int wrapWidth) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    // Noted before anything can fail, so a failed build is not tried again each frame; draw() then
    // shows the strip without text.
    built_ = text;
    builtSize_ = pixelSize;
    builtWrap_ = wrapWidth;
    TTF_Font* font = fonts_.at(pixelSize);
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<uint32_t>(wrapWidth));
    if (!s) return;
    texture_ = SDL_CreateTextureFromSurface(renderer_, s);
    width_ = s->w;
    height_ = s->h;
    SDL_FreeSurface(s);
}

void NoticeBanner::draw(const std::string& text, const CanvasView& view) {
    if (text.empty()) return;
    int size = std::max(8, static_cast<int>(kTextSize * view.scale));
    int pad = static_cast<int>(kPadding * view.scale);
    eng::Rect canvas = view.canvasPixels();
    // At scale 0.5 the padding is 7, so a canvas 360 pixels wide wraps at 346. The minimum of 1
    // keeps a tiny canvas from giving a negative width, which would turn huge as unsigned.
    int wrap = std::max(1, static_cast<int>(canvas.width) - 2 * pad);
    if (text != built_ || size != builtSize_ || wrap != builtWrap_) build(text, size, wrap);
    int bottom = static_cast<int>(view.toPixels(eng::Vec2{0, kBottom}).y);
    int height = height_ + 2 * pad;
    // The strip grows up from `bottom` until it meets the canvas top; a taller one runs on below
    // `bottom`.
    SDL_Rect strip{static_cast<int>(canvas.x), std::max(static_cast<int>(canvas.y), bottom - height),
                   static_cast<int>(canvas.width), height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 150, 20, 20, 230);
    SDL_RenderFillRect(renderer_, &strip);
    if (!texture_) return;
    SDL_Rect at{strip.x + pad, strip.y + pad, width_, height_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &at);
}

}  // namespace window
