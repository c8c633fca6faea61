#include "game/duel/LabelBand.h"

#include "engine/Engine.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldCanvas.h"
#include "engine/world/Camera.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <numbers>

namespace {

// The display's parts labels keep off: both bars, and the buttons standing out of them.
constexpr const char* kWidgets[] = {
    "UIRoot/Panel/Top/bg",         "UIRoot/Panel/Bottom/bg",    "UIRoot/Panel/Top/skinBtn",
    "UIRoot/Panel/Top/fansBtn",    "UIRoot/Panel/Top/RebirthBtn", "UIRoot/Panel/Top/MapBtn",
    "UIRoot/Panel/Top/title/BossBtn",
};
// The fighters' bar canvases, in the order they are drawn.
constexpr const char* kBarCanvases[] = {"Root/Player/Canvas", "Root/Enemy/Canvas"};

// How far apart two rects are, along whichever axis parts them more; 0 when they touch.
float gap(const eng::Rect& a, const eng::Rect& b) {
    const float dx = std::max({b.x - a.xMax(), a.x - b.xMax(), 0.0f});
    const float dy = std::max({b.y - a.yMax(), a.y - b.yMax(), 0.0f});
    return std::max(dx, dy);
}

// The number of characters a text shows, its colour tags left out.
int shownLength(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            const size_t end = s.find('>', i);
            if (end != std::string::npos && (s.compare(i, 7, "<color=") == 0 || s.compare(i, 8, "</color>") == 0)) {
                i = end;
                continue;
            }
        }
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// The shown widgets' rects, found once a frame: every floating label of the frame asks for
// them, and each lookup walks the scene by path.
struct ShownWidgets {
    int64_t frame = -1;
    size_t count = 0;
    eng::Rect rects[std::size(kWidgets)];
};

const ShownWidgets& shownWidgets(eng::Engine& engine) {
    ShownWidgets& shown = engine.single<ShownWidgets>([] { return new ShownWidgets; });
    const int64_t frame = engine.time().frameCount();
    if (shown.frame == frame) return shown;
    shown.frame = frame;
    shown.count = 0;
    for (const char* path : kWidgets) {
        const eng::GameObject* w = engine.find(path);
        if (w && w->activeInHierarchy()) shown.rects[shown.count++] = eng::RectTransform::rectOf(*w);
    }
    return shown;
}

}  // namespace

bool LabelBand::drawing() { return eng::Engine::current().animators().posing(); }

float LabelBand::fadeFor(const eng::Rect& drawn) {
    const ShownWidgets& shown = shownWidgets(eng::Engine::current());
    float nearest = kClear + kFade;
    for (size_t i = 0; i < shown.count; ++i) nearest = std::min(nearest, gap(drawn, shown.rects[i]));
    return std::clamp((nearest - kClear) / kFade, 0.0f, 1.0f);
}

std::optional<eng::Rect> LabelBand::numberRect(const eng::GameObject& number) {
    eng::Engine& engine = eng::Engine::current();
    const eng::Camera* camera = eng::Camera::main(engine);
    if (!camera) return std::nullopt;
    const eng::GameObject* canvases[std::size(kBarCanvases)] = {};
    for (size_t i = 0; i < std::size(kBarCanvases); ++i) {
        canvases[i] = engine.find(kBarCanvases[i]);
        if (!canvases[i]) return std::nullopt;
    }
    std::optional<eng::Vec2> centres[std::size(kBarCanvases)];
    eng::WorldCanvas::centres(*camera, canvases, std::size(canvases), centres);
    for (size_t i = 0; i < std::size(canvases); ++i) {
        if (!number.isChildOf(canvases[i])) continue;
        if (!centres[i]) return std::nullopt;
        const eng::Rect r = eng::RectTransform::rectOf(number);
        const eng::Vec2 at = *centres[i] - eng::Vec2{eng::Canvas::kWidth / 2, eng::Canvas::kHeight / 2};
        return eng::Rect{r.x + at.x, r.y + at.y, r.width, r.height};
    }
    return std::nullopt;
}

namespace {

LabelBand::Placed placeOf(const eng::Text& text) {
    const eng::Transform& tf = text.transform();
    return {&text, tf.changeCount(), tf.position(), tf.worldMatrix().transformVector({0, 1, 0}).length()};
}

}  // namespace

std::optional<eng::Rect> LabelBand::worldTextRect(const eng::Text& text) {
    Placed placed;
    return worldTextRect(text, placed);
}

std::optional<eng::Rect> LabelBand::worldTextRect(const eng::Text& text, Placed& kept) {
    const eng::Camera* camera = eng::Camera::main(eng::Engine::current());
    if (!camera) return std::nullopt;
    if (kept.text != &text || kept.at == 0 || !text.transform().unchangedSince(kept.at)) kept = placeOf(text);
    const eng::Vec3 p = camera->worldToScreenPoint(kept.position);
    if (p.z < camera->nearClipPlane()) return std::nullopt;
    const float scale = kept.scale;
    const float tanHalf = std::tan(camera->fieldOfView() * std::numbers::pi_v<float> / 360);
    const float focal = eng::Canvas::kHeight / 2 / tanHalf;
    const float h = static_cast<float>(text.fontSize()) * eng::Text::kWorldUnit * scale * focal / p.z;
    // A figure is about six tenths of the type's height wide; the outline adds a little each side.
    const float w = h * (0.62f * static_cast<float>(shownLength(text.text())) + 0.3f);
    return eng::Rect{p.x - w / 2, p.y - h / 2, w, h};
}
