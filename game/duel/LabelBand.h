#pragma once
#include "engine/math/Vec3.h"
#include "engine/ui/Rect.h"

#include <cstdint>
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

    // Whether labels are drawn at all: the simulator, which draws nothing, stops posing,
    // and a label's fade is only ever read by the renderers.
    static bool drawing();
    // How much of a label drawn over `drawn` (canvas units) shows, 0 to 1.
    static float fadeFor(const eng::Rect& drawn);
    // Where a floating number of a fighter's bar canvas is drawn; nullopt while its canvas is behind the camera.
    static std::optional<eng::Rect> numberRect(const eng::GameObject& number);
    // About where a text hanging in the world is drawn; nullopt behind the camera.
    static std::optional<eng::Rect> worldTextRect(const eng::Text& text);

    // A text's place in the world, kept while neither it nor anything above it moves.
    struct Placed {
        const eng::Text* text = nullptr;
        uint64_t at = 0;  // the transforms' change count it was worked out at
        eng::Vec3 position;
        float scale = 0;
    };
    // The same, with the text's place taken from `kept` while it holds (and kept there):
    // a burst of pickups asks each rising label for its rect once for every other pickup.
    static std::optional<eng::Rect> worldTextRect(const eng::Text& text, Placed& kept);
};
