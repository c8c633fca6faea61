#pragma once
#include "engine/ui/Rect.h"

#include <optional>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// Where the labels floating in the world (damage numbers, coin values) may
// show: between the heads-up display's top and bottom bars and off its side
// buttons. A label fades out as it nears a shown widget and is gone before it
// reaches one; with the display hidden (the knock-out sweep) it shows whole.
class LabelBand {
public:
    // A label is gone this close to a widget (canvas units) ...
    static constexpr float kClear = 6;
    // ... and shows whole this much farther off.
    static constexpr float kFade = 30;

    // How much of a label drawn over `drawn` (canvas units) shows, 0 to 1.
    static float fadeFor(const eng::Rect& drawn);
    // Where a floating number of a fighter's bar canvas is drawn; nullopt while its canvas is behind the camera.
    static std::optional<eng::Rect> numberRect(const eng::GameObject& number);
    // About where a text hanging in the world is drawn; nullopt behind the camera.
    static std::optional<eng::Rect> worldTextRect(const eng::Text& text);
};
