/*
 * Turns picture files into renderer textures and keeps them by path. A content path is first
 * resolved through the engine's resources to a file path, then goes through the same file cache,
 * so two names for one picture share a texture. Opacity is worked out at load, while the pixels
 * are still in memory.
 */
#include "app/render/TextureCache.h"

#include "engine/io/ContentFaults.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

namespace window {

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    // Only files_ owns textures; content_ and opaque_ hold the same pointers, so destroying from
    // them too would free twice. The renderer must still exist here.
    for (auto& [path, tex] : files_)
        if (tex) SDL_DestroyTexture(tex);
    files_.clear();
    content_.clear();
    opaque_.clear();
}

namespace {

bool allOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    // In this format alpha is the top byte of each pixel. A failed conversion counts as not
    // opaque, which costs blending but draws correctly.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xff;
    }
    SDL_FreeSurface(argb);
    return opaque;
}

}  // namespace

bool TextureCache::opaque(SDL_Texture* texture) const {
    auto it = opaque_.find(texture);
    // A texture this cache does not know counts as not opaque.
    return it != opaque_.end() && it->second;
}

SDL_Texture* TextureCache::file(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        tex = SDL_CreateTextureFromSurface(renderer_, s);
        if (tex) opaque_[tex] = allOpaque(s);
        SDL_FreeSurface(s);
    }
    if (tex)
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    else
        eng::ContentFaults::tell("window", path, std::string("cannot be read as a picture: ") + SDL_GetError());
    files_.emplace(path, tex);
    return tex;
}

SDL_Texture* TextureCache::content(eng::Engine& engine, const std::string& contentPath) {
    if (auto it = content_.find(contentPath); it != content_.end()) return it->second;
    auto sprite = engine.resources().loadSprite(contentPath);  // logs a missing picture itself
    SDL_Texture* tex = sprite ? file(sprite->path) : nullptr;
    content_.emplace(contentPath, tex);
    return tex;
}

}  // namespace window
