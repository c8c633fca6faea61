#pragma once
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class Engine;
}

namespace window {

// Pictures as renderer textures, loaded once per file. A picture that cannot
// be loaded is remembered as missing, so it costs one log line, not one a frame.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture file at `path` ("content/Flags/3.png"); nullptr when it cannot be loaded.
    SDL_Texture* file(const std::string& path);
    // A content picture by its path without extension ("Texture/City0"), found through the resources.
    SDL_Texture* content(eng::Engine& engine, const std::string& contentPath);

    // Whether every pixel of a texture from this cache is fully opaque (it may then be drawn without blending).
    bool opaque(SDL_Texture* texture) const;

    void clear();

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*, std::less<>> files_;
    std::map<SDL_Texture*, bool> opaque_;
    std::map<std::string, SDL_Texture*, std::less<>> content_;
};

}  // namespace window
