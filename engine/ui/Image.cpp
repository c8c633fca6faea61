/*
 * Keeps an image's sprite and fill state and works out which part of its rect a fill shows. A
 * sprite comes either straight from code or from a path, and `spriteResolved_` records whether
 * that path still has to be loaded. Setters raise the revision inherited from Graphic, so a
 * renderer comparing revisions sees the new look.
 */
#include "engine/ui/Image.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonRead.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"

namespace eng {

std::shared_ptr<const Sprite> Image::sprite() const {
    resolveSprite();
    return sprite_;
}

void Image::setSprite(std::shared_ptr<const Sprite> sprite) {
    // With a path still set, even the same sprite goes on, because the path has to be cleared.
    if (spriteResolved_ && sprite == sprite_ && spritePath_.empty()) return;
    sprite_ = std::move(sprite);
    spritePath_.clear();
    spriteResolved_ = true;
    changed();
}

void Image::setSpritePath(std::string path) {
    spritePath_ = std::move(path);
    sprite_.reset();
    // An empty path has nothing to load, so it counts as resolved with no sprite.
    spriteResolved_ = spritePath_.empty();
    changed();
    resolveSprite();
}

void Image::resolveSprite() const {
    // Tried once: a missing picture logs one error, not one a frame.
    if (spriteResolved_ || !gameObject()) return;
    // Set before the load, so a null result also counts as the answer until a new path is given.
    // Without an owning object the flag stays false and a later sprite() call tries again.
    spriteResolved_ = true;
    sprite_ = engine().resources().loadSprite(spritePath_);
}

void Image::setFillAmount(float amount) {
    amount = amount > 0 ? (amount < 1 ? amount : 1) : 0;  // NaN reads as empty
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    changed();
}

void Image::setFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    changed();
}

void Image::setFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    changed();
}

Rect Image::filledRect(Rect full) const {
    Rect r = full;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            r.width = full.width * fillAmount_;
            // Origin 1 keeps the right edge fixed: x 10, width 200, amount 0.25 gives width 50 at
            // x 160.
            if (fillOrigin_ == 1) r.x = full.xMax() - r.width;
            break;
        case FillMethod::Vertical:
            r.height = full.height * fillAmount_;
            if (fillOrigin_ != 1) r.y = full.yMax() - r.height;  // from the bottom; canvas y runs down
            break;
        case FillMethod::Radial:
            break;
    }
    return r;
}

void Image::load(const nlohmann::json& settings) {
    Graphic::load(settings);
    float fill = fillAmount_;
    jsonread::number(settings, "fillAmount", fill);
    // Goes through the setter so that a loaded amount is clamped to 0..1 as well.
    setFillAmount(fill);
    std::string method;
    jsonread::text(settings, "fillMethod", method);
    if (method == "horizontal") fillMethod_ = FillMethod::Horizontal;
    if (method == "vertical") fillMethod_ = FillMethod::Vertical;
    if (method == "radial") fillMethod_ = FillMethod::Radial;
    jsonread::integer(settings, "fillOrigin", fillOrigin_);
    std::string path;
    jsonread::text(settings, "sprite", path);
    if (!path.empty()) setSpritePath(std::move(path));
}

}  // namespace eng
