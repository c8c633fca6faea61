#pragma once
#include "engine/Input.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <optional>
#include <string>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

// A finger on the canvas. Each press and each release goes into the engine's
// input queue and takes one frame, as a person's would. The script driver and
// the simulator's bot both tap through here, so a bot's click is a scripted click.
class Touch {
public:
    // Runs one frame; false when the game has quit and no frame ran.
    using Step = std::function<bool()>;

    Touch(eng::Engine& engine, Step step) : engine_(engine), step_(std::move(step)) {}

    // A frame with no finger on the canvas.
    bool rest() { return step_(); }
    // Queues one pointer event and runs the frame that takes it.
    bool press(eng::PointerEvent::Kind kind, eng::Vec2 canvasPos);
    bool tapAt(eng::Vec2 canvasPos);
    // A plain tap in the middle of the canvas.
    bool tap();
    // Taps the centre of a UI widget if a press there would reach it; otherwise
    // says why not in `why` and taps nothing.
    bool click(const eng::GameObject& obj, const std::string& path, std::string& why);
    // Taps the screen point of a world object, if it is in front of the camera and on screen.
    bool tapObject(const eng::GameObject& obj, const std::string& path, std::string& why);

    // The centre of a UI widget when a press there would reach it.
    static std::optional<eng::Vec2> aim(const eng::GameObject& obj, const std::string& path, std::string& why);
    // The screen point of a world object, when it is in front of the camera and on screen.
    std::optional<eng::Vec2> sight(const eng::GameObject& obj, const std::string& path, std::string& why) const;

private:
    eng::Engine& engine_;
    Step step_;
};
