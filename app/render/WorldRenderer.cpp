#include "app/render/WorldRenderer.h"

#include "app/render/DrawList.h"
#include "app/render/KeyHasher.h"
#include "app/render/ParticleBurst.h"
#include "app/render/PrimitiveMesh.h"
#include "app/render/SdlColor.h"
#include "app/render/TextCache.h"
#include "app/render/TextureCache.h"

#include "engine/world/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#ifdef __SSE__
#include <xmmintrin.h>
#endif

namespace window {
namespace {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

constexpr float kAmbient = 0.45f;
constexpr float kDiffuse = 0.55f;
constexpr int kMaxCorners = ViewClipper::kMaxCorners;
// Polygons deeper than this (world units) are drawn in slices.
constexpr float kSliceDepth = 1.0f;
// How fast burst particles fall, in world units a second squared.
constexpr float kGravity = 1.5f;

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

F4 sqrt4(F4 v) {
#ifdef __SSE__
    return _mm_sqrt_ps(v);  // a lane at a time would go through memory
#else
    return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

}  // namespace

void WorldRenderer::draw(eng::Engine& engine, const CanvasView& view, DrawList& list) {
    engine_ = &engine;
    list_ = &list;
    view_ = view;
    meshes_.beginFrame(triangles_, depths_);
    labels_.clear();
    SDL_Rect canvas{static_cast<int>(std::lround(view.offsetX)), static_cast<int>(std::lround(view.offsetY)),
                    static_cast<int>(std::lround(CanvasView::kWidth * view.scale)),
                    static_cast<int>(std::lround(view.height * view.scale))};
    list.setClip(&canvas);

    eng::Camera* camera = eng::Camera::main(engine);
    if (!camera) {
        SDL_FRect whole{static_cast<float>(canvas.x), static_cast<float>(canvas.y), static_cast<float>(canvas.w),
                        static_cast<float>(canvas.h)};
        list.fill(&whole, 1, SDL_Color{0, 0, 0, 255}, SDL_BLENDMODE_BLEND);
        list.setClip(nullptr);
        return;
    }
    const eng::Transform& t = camera->transform();
    eng::Quat inverse = t.rotation().conjugate();
    viewMatrix_ = eng::Mat4::trs(inverse.rotate(-t.position()), inverse, {1, 1, 1});
    light_ = inverse.rotate(kLightDirection.normalized());
    tanHalf_ = std::tan(camera->fieldOfView() * std::numbers::pi_v<float> / 360.0f);
    aspect_ = camera->aspect();
    // A taller screen sees more above and below; the horizontal view and the focal length stay.
    tanHalfHigh_ = tanHalf_ * (view.height / CanvasView::kHeight);
    near_ = camera->nearClipPlane();
    far_ = camera->farClipPlane();
    fog_ = camera->fog().enabled;
    fogColor_ = camera->fog().color;
    fogDensity_ = camera->fog().density;
    clipper_.setView(view, tanHalf_, tanHalfHigh_, aspect_, near_, far_);
    camera_ = cameraKey();

    drawBackground(*camera);
    for (const auto& root : engine.scene().roots()) collect(*root);
    meshes_.dropUnseen(list);
    flush();
    drawLabels();
    list.setClip(nullptr);
}

uint64_t WorldRenderer::cameraKey() const {
    KeyHasher h;
    h.add(viewMatrix_);
    h.add(light_);
    h.add(tanHalf_);
    h.add(tanHalfHigh_);
    h.add(aspect_);
    h.add(near_);
    h.add(far_);
    h.add(fog_);
    h.add(fogColor_);
    h.add(fogDensity_);
    h.add(view_.offsetX);
    h.add(view_.offsetY);
    h.add(view_.scale);
    return h.value();
}

void WorldRenderer::drawBackground(const eng::Camera& camera) {
    eng::Rect r = view_.canvasPixels();
    Color bg = camera.backgroundColor();
    if (camera.clearFlags() == eng::Camera::ClearFlags::SolidColor) {
        // Unblended: the software renderer fills a plain rect about eight times faster.
        SDL_Color c = toSdl(bg);
        c.a = 255;
        SDL_FRect fr{r.x, r.y, r.width, r.height};
        list_->fill(&fr, 1, c, SDL_BLENDMODE_NONE);
        return;
    }
    // The sky: deeper overhead, pale at the horizon, a plain ground below it.
    Vec3 forward = camera.transform().forward();
    Vec3 flat{forward.x, 0, forward.z};
    float horizon = 0.5f;
    if (flat.length() > 1e-4f) {
        Vec3 p = camera.worldToScreenPoint(camera.transform().position() + flat.normalized() * 1000.0f);
        horizon = p.z > 0 ? std::clamp(p.y / view_.height, 0.0f, 1.0f) : (forward.y > 0 ? 1.0f : 0.0f);
    } else {
        horizon = forward.y > 0 ? 1.0f : 0.0f;
    }
    Color top = shade(bg, 0.7f), haze = mix(bg, Color::white(), 0.55f);
    Color ground = mix(bg, Color{0.42f, 0.4f, 0.37f, 1}, 0.8f);
    top.a = haze.a = ground.a = 1;
    float y = r.y + r.height * horizon;
    // Thin plain strips: the software renderer fills those far faster than shaded triangles.
    auto band = [&](float y0, float y1, Color c0, Color c1) {
        constexpr float kStrip = 4;
        for (float s = y0; s < y1; s += kStrip) {
            float e = std::min(y1, s + kStrip);
            SDL_Color c = toSdl(mix(c0, c1, ((s + e) / 2 - y0) / (y1 - y0)));
            c.a = 255;
            SDL_FRect strip{r.x, s, r.width, e - s};
            list_->fill(&strip, 1, c, SDL_BLENDMODE_NONE);
        }
    };
    band(r.y, y, top, haze);
    band(y, r.yMax(), ground, shade(ground, 0.8f));
}

void WorldRenderer::collect(const eng::GameObject& obj) {
    if (!obj.activeInHierarchy() || obj.destroying()) return;
    // A canvas's settings are in canvas units, not world ones: its whole tree is the UI's.
    if (obj.getComponent<eng::Canvas>()) return;
    for (const auto& c : obj.components()) {
        if (!c->enabled() || c->destroying()) continue;
        if (auto* mesh = eng::GameObject::cast<eng::MeshRenderer>(c.get()))
            addMesh(*mesh);
        else if (auto* ps = eng::GameObject::cast<eng::ParticleSystem>(c.get()); ps && ps->isPlaying())
            addParticles(*ps);
        else if (auto* text = eng::GameObject::cast<eng::Text>(c.get()))
            addLabel(*text);
    }
    for (const auto& child : obj.children()) collect(*child);
}

void WorldRenderer::addMesh(const eng::MeshRenderer& mesh) {
    eng::Mat4 local = eng::Mat4::trs(mesh.offset(), eng::Quat::identity(), mesh.size());
    eng::Mat4 toCamera = viewMatrix_ * mesh.transform().worldMatrix() * local;
    Vec3 centre = toCamera.transformPoint({0, 0, 0});
    const PrimitiveMesh& shape = PrimitiveMesh::of(mesh.primitive(), pixelsAcross(toCamera, centre));

    SDL_Texture* texture = nullptr;
    if (const std::string& picture = mesh.displayTexture(); !picture.empty())
        texture = textures_.content(*engine_, picture);
    // A picture on a quad is a backdrop: shown as painted, not lit.
    bool lit = !(texture && mesh.primitive() == eng::MeshRenderer::Primitive::Quad);
    Color base = mesh.displayColor();

    KeyHasher h;
    h.add(camera_);
    h.add(toCamera);
    h.add(mesh.primitive());
    h.add(shape.vertices.size());
    h.add(texture);
    h.add(base);
    const uint64_t key = h.value();
    MeshCache::Entry& rec = meshes_.entry(mesh);
    if (meshes_.reuse(rec, key, triangles_, depths_)) return;
    meshes_.giveOldBox(rec, *list_);
    const auto first = static_cast<uint32_t>(triangles_.size());

    const auto& verts = shape.vertices;
    points_.resize(shape.positions.size());
    bool inside = true;
    for (size_t k = 0; k < points_.size(); ++k) {
        points_[k] = toCamera.transformPoint(shape.positions[k]);
        inside = inside && clipper_.inside(points_[k]);
    }
    // A shape wholly inside the view (the fighters) has each corner projected once, not once for
    // every triangle at it: each triangle would be queued from the same corners unclipped.
    rec.boxed = inside && !points_.empty();
    if (inside) {
        screen_.resize(points_.size());
        for (size_t k = 0; k < points_.size(); ++k) screen_[k] = clipper_.project(points_[k]);
        meshes_.giveBox(rec, screen_, *list_);
    }
    const uint8_t alpha = channel(base.a);  // lighting and fog keep it
    const size_t count = verts.size() / 3;
    markFaces(shape, centre, count);
    for (size_t f = 0; f < count; ++f) {
        const Facing& face = facing_[f];
        if (!face.front) continue;
        const size_t i = 3 * f;
        const uint32_t at[3] = {shape.corners[i], shape.corners[i + 1], shape.corners[i + 2]};
        Color col = lit ? shade(base, face.light) : base;
        if (fog_) col = fogged(col, Vec3{face.mid[0], face.mid[1], face.mid[2]}.length());
        const SDL_Color sdl{channel(col.r), channel(col.g), channel(col.b), alpha};
        const Corner c[3] = {{points_[at[0]], verts[i].uv}, {points_[at[1]], verts[i + 1].uv},
                             {points_[at[2]], verts[i + 2].uv}};
        if (inside)
            queueInside(c, at, sdl, texture, face.mid[2]);
        else
            addPolygon(c, 3, sdl, texture, face.mid[2]);
    }
    meshes_.keep(rec, key, triangles_, first);
}

void WorldRenderer::markFaces(const PrimitiveMesh& shape, Vec3 centre, size_t count) {
    // Four triangles at a time, lane by lane the same float operations as one at a time.
    facing_.resize(count);
    const uint32_t* corners = shape.corners.data();
    const Vec3* points = points_.data();
    // Nothing nearer than this can be wholly behind the camera.
    const float clear = near_ * 1.001f;
    const F4 zero = {0, 0, 0, 0};
    for (size_t first = 0; first < count; first += 4) {
        // Lanes past the end repeat the last triangle.
        const uint32_t* at[4];
        for (size_t lane = 0; lane < 4; ++lane) at[lane] = corners + 3 * std::min(first + lane, count - 1);
        F4 x[3], y[3], z[3];
        for (int k = 0; k < 3; ++k) {
            const Vec3 &a = points[at[0][k]], &b = points[at[1][k]], &c = points[at[2][k]], &d = points[at[3][k]];
            x[k] = F4{a.x, b.x, c.x, d.x}, y[k] = F4{a.y, b.y, c.y, d.y}, z[k] = F4{a.z, b.z, c.z, d.z};
        }
        const F4 mx = (x[0] + x[1] + x[2]) / 3.0f, my = (y[0] + y[1] + y[2]) / 3.0f, mz = (z[0] + z[1] + z[2]) / 3.0f;
        const F4 ax = x[1] - x[0], ay = y[1] - y[0], az = z[1] - z[0];
        const F4 bx = x[2] - x[0], by = y[2] - y[0], bz = z[2] - z[0];
        F4 nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        I4 front;
        if (shape.closed) {
            // Outward, whatever the winding or a mirroring scale; then only those facing the camera.
            const I4 flip = nx * (mx - centre.x) + ny * (my - centre.y) + nz * (mz - centre.z) < zero;
            nx = flip ? -nx : nx, ny = flip ? -ny : ny, nz = flip ? -nz : nz;
            front = !(nx * mx + ny * my + nz * mz >= zero);
        } else {
            // A quad shows the side the camera sees.
            const I4 flip = nx * mx + ny * my + nz * mz > zero;
            nx = flip ? -nx : nx, ny = flip ? -ny : ny, nz = flip ? -nz : nz;
            front = I4{-1, -1, -1, -1};
        }
        const F4 length = sqrt4(nx * nx + ny * ny + nz * nz);
        const I4 some = length > 1e-12f;
        const F4 ux = some ? nx / length : zero, uy = some ? ny / length : zero, uz = some ? nz / length : zero;
        const F4 lit = ux * light_.x + uy * light_.y + uz * light_.z;
        const F4 light = kAmbient + kDiffuse * (zero < lit ? lit : zero);
        const I4 close = mz < clear;
        const size_t lanes = std::min<size_t>(4, count - first);
        for (size_t lane = 0; lane < lanes; ++lane) {
            Facing& face = facing_[first + lane];
            face.mid[0] = mx[lane], face.mid[1] = my[lane], face.mid[2] = mz[lane];
            face.light = light[lane];
            face.front = front[lane] != 0;
            if (face.front && close[lane]) {
                // Wholly behind the camera?
                const Vec3 mid{mx[lane], my[lane], mz[lane]};
                const Vec3 p0{x[0][lane], y[0][lane], z[0][lane]};
                face.front = !(mid.z + (p0 - mid).length() < near_);
            }
        }
    }
}

void WorldRenderer::addParticles(const eng::ParticleSystem& ps) {
    ParticleBurst burst(ps);
    if (burst.empty()) return;
    SDL_Color color = toSdl(burst.color());
    if (color.a == 0) return;
    float focal = CanvasView::kHeight * view_.scale * 0.5f / tanHalf_;
    Vec3 origin = ps.transform().position();
    bool opaque = color.a == 255;
    for (int i = 0; i < burst.count(); ++i) {
        Vec3 p = viewMatrix_.transformPoint(origin + burst.offset(i, kGravity));
        if (p.z < near_ || p.z > far_) continue;
        SDL_FPoint s = clipper_.project(p);
        float h = std::max(1.0f, burst.size() * focal / p.z) / 2;
        const SDL_Vertex topLeft{{s.x - h, s.y - h}, color, {0, 0}}, topRight{{s.x + h, s.y - h}, color, {0, 0}};
        const SDL_Vertex bottomRight{{s.x + h, s.y + h}, color, {0, 0}}, bottomLeft{{s.x - h, s.y + h}, color, {0, 0}};
        const WorldTriangle t1{nullptr, opaque, {topLeft, topRight, bottomRight}};
        const WorldTriangle t2{nullptr, opaque, {topLeft, bottomRight, bottomLeft}};
        for (const WorldTriangle& t : {t1, t2}) {
            depths_.push_back(p.z);
            triangles_.push_back(t);
        }
    }
}

void WorldRenderer::addLabel(eng::Text& text) {
    if (text.text().empty() || text.color().a <= 0 || text.fade() <= 0) return;
    Vec3 p = viewMatrix_.transformPoint(text.transform().position());
    if (p.z < near_ || p.z > far_) return;
    float scale = text.transform().worldMatrix().transformVector({0, 1, 0}).length();
    labels_.push_back({&text, p, scale});
}

float WorldRenderer::textPixels(int fontSize, float worldScale, float depth) const {
    float focal = CanvasView::kHeight * view_.scale * 0.5f / tanHalf_;
    return static_cast<float>(fontSize) * kTextUnit * worldScale * focal / depth;
}

void WorldRenderer::drawLabels() {
    std::sort(labels_.begin(), labels_.end(), [](const Label& a, const Label& b) { return a.p.z > b.p.z; });
    for (const Label& label : labels_) {
        float wanted = textPixels(label.text->fontSize(), label.scale, label.p.z);
        if (wanted < 1 || !mayReachCanvas(label, wanted)) continue;
        // Built in steps of two pixels and stretched to the exact size, so a
        // label drifting nearer does not build a new texture every frame.
        int built = std::max(2, static_cast<int>(std::lround(wanted / 2)) * 2);
        uint64_t builds = texts_.builds();
        const TextCache::Block& block = texts_.get(*label.text, built, 0);
        if (!block.texture) continue;
        SDL_Rect src{0, 0, 0, 0};
        SDL_QueryTexture(block.texture, nullptr, nullptr, &src.w, &src.h);
        float k = wanted / static_cast<float>(built);
        float w = static_cast<float>(block.width) * k, h = static_cast<float>(block.height) * k;
        SDL_FPoint at = clipper_.project(label.p);
        SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
        const auto alpha = static_cast<uint8_t>(std::lround(std::min(1.0f, label.text->fade()) * 255));
        list_->copy(block.texture, src, dst, SDL_Color{255, 255, 255, alpha}, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear,
                    texts_.builds() != builds);
    }
}

bool WorldRenderer::mayReachCanvas(const Label& label, float wanted) const {
    // Generous bounds, as the text is not laid out yet: each byte a glyph up to one and a half
    // times the size wide, each line up to twice the size high, the outline around them.
    const std::string& text = label.text->text();
    const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    const int fontSize = label.text->fontSize();
    const float pad = (fontSize > 0 ? label.text->outline() * wanted / static_cast<float>(fontSize) : 0) + 2;
    const float halfWidth = 1.5f * wanted * static_cast<float>(text.size()) + pad;
    const float halfHeight = 2 * wanted * lines + pad;
    const SDL_FPoint at = clipper_.project(label.p);
    const eng::Rect canvas = view_.canvasPixels();
    return at.x + halfWidth > canvas.x && at.x - halfWidth < canvas.xMax() && at.y + halfHeight > canvas.y &&
           at.y - halfHeight < canvas.yMax();
}

float WorldRenderer::pixelsAcross(const eng::Mat4& toCamera, Vec3 centre) const {
    if (centre.z <= near_) return std::numeric_limits<float>::infinity();
    // The unit shape's widest axis, as long as it is seen at its centre.
    float widest = 0;
    for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        widest = std::max(widest, toCamera.transformVector(axis).length());
    const float focal = CanvasView::kHeight * view_.scale * 0.5f / tanHalf_;
    return widest * focal / centre.z;
}

void WorldRenderer::addPolygon(const Corner* corners, int count, SDL_Color color, SDL_Texture* texture, float depth) {
    // Most polygons lie wholly inside the view, where clipping would give them back unchanged.
    bool inside = true;
    for (int i = 0; i < count && inside; ++i) inside = clipper_.inside(corners[i].p);
    if (inside) {
        queueSlices(corners, count, color, texture, depth);
        return;
    }
    Corner clipped[kMaxCorners];
    const int n = clipper_.clip(corners, count, clipped);
    if (n >= 3) queueSlices(clipped, n, color, texture, depth);
}

void WorldRenderer::queueSlices(const Corner* a, int n, SDL_Color color, SDL_Texture* texture, float depth) {
    const bool opaque = drawnOpaque(color, texture);
    float nearest = a[0].p.z, farthest = a[0].p.z;
    for (int i = 1; i < n; ++i) nearest = std::min(nearest, a[i].p.z), farthest = std::max(farthest, a[i].p.z);
    if (farthest - nearest <= kSliceDepth) {
        queue(a, n, color, texture, opaque, depth);
        return;
    }
    // A polygon reaching into the distance (a floor) goes in slices of depth, each sorted by the
    // slice's far plane, so that whatever stands on it is drawn after the part beneath it, and
    // flat shapes laid one on another (a mat on a floor) keep their order in every slice, even
    // the one where the upper shape ends.
    for (int k = static_cast<int>(std::floor(nearest / kSliceDepth)); k * kSliceDepth < farthest; ++k) {
        const float from = k * kSliceDepth, to = from + kSliceDepth;
        Corner slice[kMaxCorners];
        const int m = ViewClipper::clipDepth(a, n, from, to, slice);
        if (m >= 3) queue(slice, m, color, texture, opaque, to);
    }
}

bool WorldRenderer::drawnOpaque(SDL_Color color, SDL_Texture* texture) const {
    return color.a == 255 && (!texture || textures_.opaque(texture));
}

void WorldRenderer::queueInside(const Corner* c, const uint32_t* at, SDL_Color color, SDL_Texture* texture,
                                float depth) {
    const float nearest = std::min({c[0].p.z, c[1].p.z, c[2].p.z});
    const float farthest = std::max({c[0].p.z, c[1].p.z, c[2].p.z});
    if (farthest - nearest > kSliceDepth) {
        queueSlices(c, 3, color, texture, depth);
        return;
    }
    const bool opaque = drawnOpaque(color, texture);
    depths_.push_back(depth);
    WorldTriangle& t = triangles_.emplace_back();
    t.texture = texture;
    t.opaque = opaque;
    t.boxed = true;
    for (int i = 0; i < 3; ++i) t.v[i] = {screen_[at[i]], color, {c[i].uv.x, c[i].uv.y}};
}

void WorldRenderer::queue(const Corner* corners, int count, SDL_Color color, SDL_Texture* texture, bool opaque,
                          float depth) {
    SDL_Vertex v[kMaxCorners];
    for (int i = 0; i < count; ++i) v[i] = {clipper_.project(corners[i].p), color, {corners[i].uv.x, corners[i].uv.y}};
    for (int i = 1; i + 1 < count; ++i) {
        depths_.push_back(depth);
        triangles_.push_back({texture, opaque, {v[0], v[i], v[i + 1]}});
    }
}

Color WorldRenderer::fogged(Color c, float distance) const {
    if (!fog_) return c;
    float keep = std::exp(-fogDensity_ * distance);
    Color f = mix(fogColor_, c, keep);
    f.a = c.a;
    return f;
}

void WorldRenderer::flush() {
    // Far first; equal depths keep the order they were queued in.
    order_.sort(depths_);
    // Taken in depth order the triangles are far apart in memory: each is asked for a few ahead,
    // both cache lines of it.
    constexpr size_t kAhead = 16;
    for (size_t k = 0; k < order_.size(); ++k) {
        if (k + kAhead < order_.size()) {
            const char* ahead = reinterpret_cast<const char*>(&triangles_[order_[k + kAhead]]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(WorldTriangle) - 1);
        }
        const WorldTriangle& t = triangles_[order_[k]];
        // Blending makes the software renderer go through a scratch surface per triangle.
        const SDL_BlendMode blend = t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (t.key)
            list_->triangle(t.texture, t.v, blend, t.key, t.boxed);
        else
            list_->triangle(t.texture, t.v, blend);
    }
}

}  // namespace window
