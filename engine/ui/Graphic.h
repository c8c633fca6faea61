#pragma once
#include "engine/scene/Component.h"
#include "engine/math/Color.h"

#include <cstdint>

namespace eng {

// Base of the widgets that draw something (Text, Image). A graphic with
// `raycastTarget` on takes pointer presses at its rect and so blocks whatever
// lies below it, whether or not anything handles the press. A disabled
// graphic is neither drawn nor hit.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c);
    // How much of the graphic shows, 0 to 1, laid over its colour's alpha as it
    // is drawn: a label fading in and out keeps what the renderer built for it.
    float fade() const { return fade_; }
    void setFade(float f) { fade_ = f; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // Changes with every change that alters how the graphic looks, so that the
    // renderer can keep what it built (text textures) until then.
    uint32_t revision() const { return revision_; }

    void load(const nlohmann::json& settings) override;

protected:
    void changed() { ++revision_; }

    Color color_ = Color::white();
    float fade_ = 1;
    bool raycastTarget_ = true;

private:
    uint32_t revision_ = 0;
};

}  // namespace eng
