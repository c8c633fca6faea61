#pragma once
#include "engine/math/Vec2.h"

#include <mutex>
#include <vector>

namespace eng {

enum class Key { Back };

enum class AppEvent { Focus, Blur, Pause, Resume, Quit };

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    Vec2 position;  // canvas units, 750 x 1334, origin top-left
};

// Front ends queue what happened; the engine takes one snapshot at the start
// of each frame and the game reads only the snapshot.
class Input {
public:
    // Front-end side, any thread.
    void pushPointer(PointerEvent::Kind kind, Vec2 canvasPos);
    void pushKey(Key k);
    void pushApp(AppEvent e);

    // Game side, for the current frame.
    const std::vector<PointerEvent>& pointerEvents() const { return frame_.pointer; }
    const std::vector<AppEvent>& appEvents() const { return frame_.app; }
    bool keyDown(Key k) const;
    bool pointerDown() const;  // a press began this frame
    bool pointerUp() const;    // a press ended this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }

    // Engine side.
    void snapshot();

private:
    struct Frame {
        std::vector<PointerEvent> pointer;
        std::vector<Key> keys;
        std::vector<AppEvent> app;
        void clear() { pointer.clear(); keys.clear(); app.clear(); }
    };
    std::mutex mutex_;
    Frame pending_, frame_;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace eng
