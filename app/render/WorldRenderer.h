#pragma once
#include "app/render/CanvasView.h"
#include "app/render/DepthSort.h"
#include "app/render/MeshCache.h"
#include "app/render/ViewClipper.h"
#include "app/render/WorldTriangle.h"

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Text.h"

#include <SDL_render.h>

#include <cstdint>
#include <vector>

namespace eng {
class Camera;
class Engine;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace eng

namespace window {

class DrawList;
struct PrimitiveMesh;
class TextCache;
class TextureCache;

// Draws the world as the scene's main camera sees it: the camera's sky or
// plain background, then every mesh and playing particle system as triangles,
// clipped to the view, sorted back to front and flat-shaded from one light,
// with the camera's fog. Pictures on quads are drawn as they are, unlit.
// Texts in the world (with no canvas above them) are labels facing the
// camera, drawn over the shapes, nearest last, at their object's position and
// shrinking with distance. Whatever is under a canvas belongs to the UI and is
// left to it. Drawing only reads the scene. A mesh that has not moved, and a
// camera that has not either, give last frame's triangles again.
class WorldRenderer {
public:
    WorldRenderer(TextureCache& textures, TextCache& texts) : textures_(textures), texts_(texts) {}

    // Records the world into `list`.
    void draw(eng::Engine& engine, const CanvasView& view, DrawList& list);
    // Triangles sent to the renderer in the last draw.
    size_t trianglesDrawn() const { return order_.size(); }

    // Where the light comes from (world space, towards the light).
    static constexpr eng::Vec3 kLightDirection{-0.35f, 0.8f, -0.5f};
    // A world text's font size is in these world units (at its object's scale of 1).
    static constexpr float kTextUnit = eng::Text::kWorldUnit;

private:
    using Corner = ViewClipper::Corner;
    // A shape's triangle as worked out before lighting: its centre, light and whether it is drawn.
    struct Facing {
        float mid[3];  // camera space
        float light;   // the share of its colour lit
        bool front;    // faces the camera and is not wholly behind it
    };
    struct Label {
        eng::Text* text;
        eng::Vec3 p;  // camera space
        float scale;  // the object's world scale
    };

    void drawBackground(const eng::Camera& camera);
    // A key of everything the camera adds to a mesh's triangles: its place, light, fog and projection.
    uint64_t cameraKey() const;
    void collect(const eng::GameObject& obj);
    void addMesh(const eng::MeshRenderer& mesh);
    // Works out facing_ for the shape's first `count` triangles at points_, `centre` its middle.
    void markFaces(const PrimitiveMesh& shape, eng::Vec3 centre, size_t count);
    void addParticles(const eng::ParticleSystem& ps);
    void addLabel(eng::Text& text);
    void drawLabels();
    // Whether a label drawn `wanted` pixels high could show on the canvas at all: one that
    // cannot is neither built nor drawn (near the camera it would be built huge every frame).
    bool mayReachCanvas(const Label& label, float wanted) const;
    // The output pixels of a world text's font size at `depth` in front of the camera.
    float textPixels(int fontSize, float worldScale, float depth) const;
    // How many output pixels across a unit shape moved to the camera by `toCamera` is seen, at its widest.
    float pixelsAcross(const eng::Mat4& toCamera, eng::Vec3 centre) const;
    // Queues a triangle of a shape wholly inside the view, its corners `at` already projected.
    void queueInside(const Corner* c, const uint32_t* at, SDL_Color color, SDL_Texture* texture, float depth);
    // Clips a camera-space polygon to the view and queues it as triangles at `depth`.
    void addPolygon(const Corner* corners, int count, SDL_Color color, SDL_Texture* texture, float depth);
    // Queues a polygon inside the view, in slices of depth if it reaches far.
    void queueSlices(const Corner* corners, int count, SDL_Color color, SDL_Texture* texture, float depth);
    void queue(const Corner* corners, int count, SDL_Color color, SDL_Texture* texture, bool opaque, float depth);
    // Whether a triangle of this colour and texture may be drawn without blending.
    bool drawnOpaque(SDL_Color color, SDL_Texture* texture) const;
    eng::Color fogged(eng::Color c, float distance) const;
    void flush();

    TextureCache& textures_;
    TextCache& texts_;
    eng::Engine* engine_ = nullptr;
    DrawList* list_ = nullptr;

    // Per frame.
    CanvasView view_;
    eng::Mat4 viewMatrix_;
    eng::Vec3 light_;  // camera space
    float tanHalf_ = 1, aspect_ = 1, near_ = 0.3f, far_ = 1000;
    float tanHalfHigh_ = 1;  // the vertical half-view of the screen (tanHalf_ on the reference screen)
    bool fog_ = false;
    eng::Color fogColor_;
    float fogDensity_ = 0;

    uint64_t camera_ = 0;  // cameraKey() of this frame

    ViewClipper clipper_;

    std::vector<WorldTriangle> triangles_;
    std::vector<float> depths_;  // of triangles_
    DepthSort order_;
    MeshCache meshes_;
    std::vector<Label> labels_;
    std::vector<eng::Vec3> points_;  // the mesh being added: its shape's positions in camera space
    std::vector<Facing> facing_;
    std::vector<SDL_FPoint> screen_;  // and projected, when the shape lies wholly inside the view
};

}  // namespace window
