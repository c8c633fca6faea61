#pragma once
#include "engine/math/Vec2.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Key { Back };

enum class AppEvent { Focus, Blur, Pause, Resume, Quit };

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    Vec2 position;  // canvas units, 750 x 1334, origin top-left
};

// What the keyboard does to the text being edited, in the order typed.
struct TextEvent {
    enum class Kind { Type, Backspace, Enter };
    Kind kind = Kind::Type;
    std::string text;  // UTF-8, for Type
};

// Wheel steps at a point, positive away from the player.
struct WheelEvent {
    Vec2 position;  // canvas units
    float steps = 0;
};

// Everything one frame's snapshot holds, by kind, each in the order it came.
struct InputFrame {
    std::vector<PointerEvent> pointer;
    std::vector<Key> keys;
    std::vector<AppEvent> app;
    std::vector<TextEvent> text;
    std::vector<WheelEvent> wheel;
    bool empty() const { return pointer.empty() && keys.empty() && app.empty() && text.empty() && wheel.empty(); }
    void clear() {
        pointer.clear();
        keys.clear();
        app.clear();
        text.clear();
        wheel.clear();
    }
};

// Front ends queue what happened; the engine takes one snapshot at the start
// of each frame and the game reads only the snapshot.
class Input {
public:
    // Front-end side, any thread.
    void pushPointer(PointerEvent::Kind kind, Vec2 canvasPos);
    void pushKey(Key k);
    void pushApp(AppEvent e);
    void pushText(TextEvent::Kind kind, std::string_view utf8 = {});
    void pushWheel(Vec2 canvasPos, float steps);

    // Game side, for the current frame.
    const std::vector<PointerEvent>& pointerEvents() const { return frame_.pointer; }
    const std::vector<AppEvent>& appEvents() const { return frame_.app; }
    const std::vector<TextEvent>& textEvents() const { return frame_.text; }
    const std::vector<WheelEvent>& wheelEvents() const { return frame_.wheel; }
    bool keyDown(Key k) const;
    // Takes one press of `k` out of this frame, so that nobody after the taker sees it.
    // False when there was none.
    bool useKey(Key k);
    bool pointerDown() const;  // a press began this frame
    bool pointerUp() const;    // a press ended this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }

    // Engine side.
    void snapshot();

    // Called with each snapshot as taken, before anyone uses a key of it: what a
    // recording keeps. Empty: nobody watches.
    void setWatcher(std::function<void(const InputFrame&)> watcher) { watcher_ = std::move(watcher); }

private:
    std::mutex mutex_;
    InputFrame pending_, frame_;
    std::function<void(const InputFrame&)> watcher_;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace eng
