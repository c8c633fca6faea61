/*
 * Draws the UI tree into a DrawList, canvas by canvas. A frame first collects the items, then
 * notes the tints of disabled and pressed controls, then finds where each canvas sits on the
 * screen. After that each item is clipped, moved by its canvas's offset, tinted and sent out as an
 * image or a text, and the canvas's particle bursts follow on top. Positions stay in canvas units
 * until view_ turns them into output pixels. The view, list, camera, tints and placements are
 * members that draw fills before its helpers read them.
 */
#include "app/render/UiRenderer.h"

#include "app/render/DrawList.h"
#include "app/render/ParticleBurst.h"
#include "app/render/SdlColor.h"
#include "app/render/TextCache.h"
#include "app/render/TextureCache.h"

#include "engine/world/Camera.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/world/ParticleSystem.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace window {
namespace {

using eng::Color;
using eng::Rect;

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where a ray from the rect's centre at `angle` (radians, clockwise from up,
// measured as if the rect were square) leaves the rect.
eng::Vec2 edgePoint(const Rect& r, float angle) {
    // The longer of the two components is stretched to reach the side of a square, then each axis
    // is scaled by half the rect's size. Angle 0 gives the middle of the top edge; at 45 degrees
    // both components are about 0.707, k is about 1.414, and the point is the top right corner.
    float dx = std::sin(angle), dy = -std::cos(angle);
    float k = 1 / std::max(std::fabs(dx), std::fabs(dy));
    eng::Vec2 c = r.center();
    return {c.x + dx * k * r.width / 2, c.y + dy * k * r.height / 2};
}

SDL_ScaleMode scaleOf(SDL_Texture* texture) {
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &mode);
    return mode;
}

Rect moved(const Rect& r, eng::Vec2 by) { return {r.x + by.x, r.y + by.y, r.width, r.height}; }

// The object holding the canvas that `obj` is drawn in.
const eng::GameObject* canvasOf(const eng::GameObject& obj) {
    // The search starts at the object itself, so a canvas's own object is its own answer. The
    // result is nullptr when no canvas is found up to the root.
    const eng::GameObject* at = &obj;
    while (at && !at->getComponent<eng::Canvas>()) at = at->parent();
    return at;
}

}  // namespace

void UiRenderer::draw(eng::Engine& engine, const CanvasView& view, DrawList& list) {
    view_ = view;
    list_ = &list;
    camera_ = eng::Camera::main(engine);
    eng::InputField* editing = nullptr;
    if (auto* es = eng::EventSystem::current()) editing = es->focusedField();
    eng::Text* caretText = editing ? editing->textComponent() : nullptr;
    double clock = engine.time().unscaledTime();

    // The items come canvas by canvas, in the canvases' order; each canvas's bursts go over its graphics.
    const auto& canvases = tree_.canvases(engine);
    // placements_ is built from this list in the same order, so index c means the same canvas in
    // both.
    canvases_.assign(canvases.begin(), canvases.end());
    const auto& items = tree_.collect(engine);
    // Reads the items just collected, so it has to come after collect.
    findTints();
    placeAll(canvases_);
    // Runs once through all items across the canvases, which relies on both lists having the same
    // canvas order. Items of a hidden canvas are still stepped over, or the next canvas would find
    // them in its way and draw nothing.
    size_t next = 0;
    for (size_t c = 0; c < canvases_.size(); ++c) {
        const eng::GameObject& owner = *canvases_[c]->gameObject();
        const Placement& at = placements_[c];
        for (; next < items.size() && canvasOf(*items[next].graphic->gameObject()) == &owner; ++next) {
            const eng::UiItem& item = items[next];
            if (!at.shown) continue;
            // A canvas in the world reaches past the screen's edges; only its masks clip it.
            bool masked = !(item.clip == eng::Canvas::rect());
            Rect clip = at.inWorld && !masked ? eng::Canvas::rect() : moved(item.clip, at.offset);
            if (!clipTo(clip)) continue;
            Rect rect = moved(item.rect, at.offset);
            Color tint = tintOf(item.graphic);
            tint.a *= item.graphic->fade();
            if (tint.a <= 0) continue;
            // Both final: told by their exact type, with no dynamic_cast per item per frame.
            if (auto* image = eng::GameObject::cast<eng::Image>(item.graphic))
                drawImage(*image, rect, times(image->color(), tint));
            else if (auto* text = eng::GameObject::cast<eng::Text>(item.graphic))
                drawText(*text, rect, tint, text == caretText, clock);
        }
        drawParticles(owner, at);
    }
    // Leaves the list unclipped, so that the last item's clip does not cut what is added later.
    list.setClip(nullptr);
}

UiRenderer::Placement UiRenderer::placementOf(const eng::GameObject& canvasObject) const {
    Placement p;
    // A canvas with no parent, or nested under another canvas, keeps the default placement: shown,
    // with no offset. Only one whose ancestors are plain objects stands in the world.
    if (!canvasObject.parent() || canvasOf(*canvasObject.parent())) return p;
    p.inWorld = true;
    eng::Vec3 s = camera_ ? camera_->worldToScreenPoint(canvasObject.transform().position()) : eng::Vec3{};
    // With no camera, or with the point nearer than the near plane or behind the camera, there is
    // no usable screen point and the canvas is hidden.
    if (!camera_ || s.z < camera_->nearClipPlane()) {
        p.shown = false;
        return p;
    }
    p.offset = {s.x, s.y};  // the point seen; placeAll turns it into the offset
    return p;
}

void UiRenderer::placeAll(const std::vector<const eng::Canvas*>& canvases) {
    placements_.clear();
    worldPoints_.clear();
    for (const eng::Canvas* canvas : canvases) {
        placements_.push_back(placementOf(*canvas->gameObject()));
        // Only shown world canvases give a point. The loop below tests the same condition in the
        // same order, so that next picks each canvas's own point; placeWorldCanvases must keep the
        // points' number and order.
        if (placements_.back().inWorld && placements_.back().shown) worldPoints_.push_back(placements_.back().offset);
    }
    placeWorldCanvases(worldPoints_);
    size_t next = 0;
    for (Placement& p : placements_)
        if (p.inWorld && p.shown)
            p.offset = worldPoints_[next++] - eng::Canvas::rect().center();
}

void UiRenderer::placeWorldCanvases(std::vector<eng::Vec2>& points) { eng::WorldCanvas::place(points); }

void UiRenderer::drawParticles(const eng::GameObject& obj, const Placement& at) {
    if (!at.shown) return;
    // An object may hold several particle systems; each playing one is drawn as its own batch of
    // squares.
    for (const auto& c : obj.components()) {
        auto* ps = dynamic_cast<const eng::ParticleSystem*>(c.get());
        if (!ps || !ps->enabled() || ps->destroying() || !ps->isPlaying()) continue;
        ParticleBurst burst(*ps);
        if (burst.empty()) continue;
        eng::RectTransform::Frame frame = eng::RectTransform::frameOf(obj);
        float scale = frame.scale.x;
        eng::Vec2 origin = view_.toPixels(frame.canvasRect().center() + at.offset);
        float k = scale * view_.scale;
        // Half the side of a square, which is kept at least one pixel wide: a size of 0.4 pixels
        // gives a half of 0.5, so small particles do not vanish.
        float half = std::max(1.0f, burst.size() * k) / 2;
        particles_.clear();
        for (int i = 0; i < burst.count(); ++i) {
            eng::Vec3 o = burst.offset(i, kBurstFall * ps->startSpeed());
            float x = origin.x + o.x * k, y = origin.y - o.y * k;  // the canvas's y runs down
            particles_.push_back({x - half, y - half, 2 * half, 2 * half});
        }
        SDL_Color col = toSdl(burst.color());
        if (col.a == 0) continue;
        // The last item's clip, perhaps a mask, is still set on the list and would cut the burst.
        clipTo(eng::Canvas::rect());
        list_->fill(particles_.data(), static_cast<int>(particles_.size()), col,
                    col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    // Stops at a child with a canvas of its own, since draw reaches that canvas in its own turn
    // and the burst would otherwise be drawn twice.
    for (const auto& child : obj.children())
        if (child->activeInHierarchy() && !child->destroying() && !child->getComponent<eng::Canvas>())
            drawParticles(*child, at);
}

void UiRenderer::findTints() {
    tints_.clear();
    for (const eng::UiItem& item : tree_.items()) {
        // Controls are found through the graphics on their own object, but the tint goes to the
        // target graphic, which may be on another one. Disabled wins over pressed.
        auto* s = item.graphic->gameObject()->getComponent<eng::Selectable>();
        if (!s || !s->enabled()) continue;
        if (!s->interactable())
            tints_.emplace_back(s->targetGraphic(), kDisabledTint);
        else if (s->pressed())
            tints_.emplace_back(s->targetGraphic(), kPressedTint);
    }
}

Color UiRenderer::tintOf(const eng::Graphic* g) const {
    // The first match wins; a graphic without an entry gets white, which leaves its colour
    // unchanged.
    for (const auto& [target, tint] : tints_)
        if (target == g) return tint;
    return Color::white();
}

bool UiRenderer::clipTo(const Rect& clip) {
    Rect px = view_.toPixels(clip.intersect(view_.canvasRect()));
    // Rounded outwards, so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21,
    // a width of 11. When nothing is left the list keeps its former clip, so a caller drawing an
    // item must skip it on false.
    SDL_Rect r{static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)), 0, 0};
    r.w = static_cast<int>(std::ceil(px.xMax())) - r.x;
    r.h = static_cast<int>(std::ceil(px.yMax())) - r.y;
    if (r.w <= 0 || r.h <= 0) return false;
    list_->setClip(&r);
    return true;
}

void UiRenderer::drawImage(const eng::Image& image, const Rect& rect, Color color) {
    if (color.a <= 0 || image.fillAmount() <= 0) return;
    Rect px = view_.toPixels(rect);
    auto sprite = image.sprite();
    // Without a sprite, or when its file cannot be loaded, tex is nullptr and the image is drawn
    // as plain colour.
    SDL_Texture* tex = sprite ? textures_.file(sprite->path) : nullptr;
    // A full radial image is just the whole rect, so it takes the cheaper path below, which can
    // also do without blending.
    if (image.fillMethod() == eng::FillMethod::Radial && image.fillAmount() < 1) {
        drawRadial(image, px, color, tex);
        return;
    }
    Rect shown = image.filledRect(rect);
    Rect dstPx = view_.toPixels(shown);
    SDL_FRect dst{dstPx.x, dstPx.y, dstPx.width, dstPx.height};
    SDL_Color c = toSdl(color);
    // Blending costs the software renderer a good deal; opaque pictures and colours need none.
    bool opaque = c.a == 255 && (!tex || textures_.opaque(tex));
    SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!tex) {
        list_->fill(&dst, 1, c, mode);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // The part of the picture that the fill shows.
    float u0 = rect.width > 0 ? (shown.x - rect.x) / rect.width : 0;
    float v0 = rect.height > 0 ? (shown.y - rect.y) / rect.height : 0;
    float u1 = rect.width > 0 ? (shown.xMax() - rect.x) / rect.width : 1;
    float v1 = rect.height > 0 ? (shown.yMax() - rect.y) / rect.height : 1;
    // Both edges are rounded and the size is their difference, so the source ends on a rounded
    // edge too. With the left half shown of a picture 64 wide, u0 = 0 and u1 = 0.5 give x = 0 and
    // w = 32. A sliver that rounds to no source pixels is not drawn.
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    src.w = static_cast<int>(std::lround(u1 * tw)) - src.x;
    src.h = static_cast<int>(std::lround(v1 * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return;
    list_->copy(tex, src, dst, c, mode, scaleOf(tex), false);
}

void UiRenderer::drawRadial(const eng::Image& image, const Rect& px, Color color, SDL_Texture* tex) {
    // A fan from the centre, clockwise from the top. Between the sweep's ends
    // and the rect's corners each ray meets one edge, so the fan is exact.
    constexpr float kPi = std::numbers::pi_v<float>;
    float sweep = image.fillAmount() * 2 * kPi;
    // Angles are taken in the rect's own square space (as its picture's), where corners sit at 45 degrees.
    const float corner = kPi / 4;
    float angles[6] = {0};
    int count = 1;
    // Corners inside the sweep split the fan, so that no triangle cuts across one. At a fill of
    // 0.5 the sweep is pi and the angles are 0, pi/4, 3pi/4 and pi: three triangles. The corners
    // must be listed in rising order.
    for (float a : {corner, kPi - corner, kPi + corner, 2 * kPi - corner})
        if (a > 0 && a < sweep) angles[count++] = a;
    angles[count++] = sweep;
    SDL_Color c = toSdl(color);
    auto vertex = [&](eng::Vec2 p) {
        float u = px.width > 0 ? (p.x - px.x) / px.width : 0, v = px.height > 0 ? (p.y - px.y) / px.height : 0;
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    // At most six angles (the start, four corners, the end) make five triangles of three vertices.
    SDL_Vertex fan[15];
    int n = 0;
    for (int i = 0; i + 1 < count; ++i) {
        fan[n++] = vertex(px.center());
        fan[n++] = vertex(edgePoint(px, angles[i]));
        fan[n++] = vertex(edgePoint(px, angles[i + 1]));
    }
    list_->triangles(tex, fan, n, SDL_BLENDMODE_BLEND);
}

void UiRenderer::drawText(eng::Text& text, const Rect& rect, Color tint, bool caret, double clock) {
    eng::RectTransform::Frame frame = eng::RectTransform::frameOf(*text.gameObject());
    float sx = frame.scale.x, sy = frame.scale.y;
    if (sx <= 0 || sy <= 0) return;
    int pixelSize = static_cast<int>(std::lround(text.fontSize() * view_.scale));
    // The rect already includes the object's scale, while the text is laid out without it and
    // stretched when drawn. A rect 200 wide at scale 2 wraps at 100 units, times the view's scale.
    int wrap = static_cast<int>(std::lround(rect.width / sx * view_.scale));
    // Read before get, which may build; a changed count tells the list below that this texture is
    // new.
    uint64_t builds = texts_.builds();
    const TextCache::Block& block = texts_.get(text, pixelSize, wrap);
    bool fresh = texts_.builds() != builds;
    Rect px = view_.toPixels(rect);
    float w = block.width * sx, h = block.height * sy;
    // Aligned by the text alone: the outline reaches past it on every side.
    float padX = block.pad * sx, padY = block.pad * sy;
    float tw = w - 2 * padX, th = h - 2 * padY;
    int col = eng::alignColumn(text.alignment()), r = eng::alignRow(text.alignment());
    // With a rect from 0 to 100, a block 46 wide and a pad of 3, the text is 40 wide and centred
    // at 30; the texture then starts at 27.
    float x = col == 0 ? px.x : col == 1 ? px.x + (px.width - tw) / 2 : px.xMax() - tw;
    float y = r == 0 ? px.y : r == 1 ? px.y + (px.height - th) / 2 : px.yMax() - th;
    x = std::round(x - padX);
    y = std::round(y - padY);
    if (block.texture) {
        SDL_FRect dst{x, y, w, h};
        SDL_Rect src{0, 0, 0, 0};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_QueryTexture(block.texture, nullptr, nullptr, &src.w, &src.h);
        SDL_GetTextureBlendMode(block.texture, &blend);
        list_->copy(block.texture, src, dst, toSdl(tint), blend, scaleOf(block.texture), fresh);
    }
    // Shown for the first half of each second. It stands outside the texture test, so an empty
    // field has a caret too.
    if (caret && std::fmod(clock, 1.0) < 0.5) {
        SDL_Color c = toSdl(times(text.color(), tint));
        float caretWidth = std::max(1.0f, 2 * view_.scale);
        SDL_FRect bar{x + block.endX * sx, y + block.endY * sy, caretWidth, block.lineHeight * sy};
        list_->fill(&bar, 1, c, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace window
