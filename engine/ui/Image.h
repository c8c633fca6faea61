#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

struct Sprite;

enum class FillMethod { Horizontal, Vertical, Radial };

// A picture (or a plain colour when it has no sprite), tinted by its colour and
// shown up to `fillAmount` (0..1): horizontal and vertical fills grow from the
// edge `fillOrigin` names (0 left / bottom, 1 right / top), a radial fill
// sweeps clockwise from the top. At 1 the whole picture shows, whatever the
// method. Presses are taken over the whole rect, filled or not.
class Image final : public ComponentOf<Image, Graphic> {
public:
    // Loads `spritePath` through the resources on first use.
    std::shared_ptr<const Sprite> sprite() const;
    void setSprite(std::shared_ptr<const Sprite> sprite);
    // Content path without extension, "Flags/3"; empty when none or set from code.
    const std::string& spritePath() const { return spritePath_; }
    void setSpritePath(std::string path);

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);

    // The part of `full` a horizontal or vertical fill shows (all of it for a radial fill).
    Rect filledRect(Rect full) const;

    std::string_view typeName() const override { return "Image"; }
    void load(const nlohmann::json& settings) override;

private:
    void resolveSprite() const;

    mutable std::shared_ptr<const Sprite> sprite_;
    mutable bool spriteResolved_ = true;
    std::string spritePath_;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
};

}  // namespace eng
