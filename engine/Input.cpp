/*
 * Carries input from the threads that report it to the frame that reads it. The push methods
 * append to pending_ under mutex_, and snapshot() makes that batch the current frame_. The queries
 * read frame_ without the lock, so they belong on the thread that calls snapshot().
 */
#include "engine/Input.h"

#include <algorithm>

namespace eng {

void Input::pushPointer(PointerEvent::Kind kind, Vec2 canvasPos) {
    std::lock_guard lock(mutex_);
    pending_.pointer.push_back({kind, canvasPos});
}

void Input::pushKey(Key k) {
    std::lock_guard lock(mutex_);
    pending_.keys.push_back(k);
}

void Input::pushApp(AppEvent e) {
    std::lock_guard lock(mutex_);
    pending_.app.push_back(e);
}

void Input::pushText(TextEvent::Kind kind, std::string_view utf8) {
    std::lock_guard lock(mutex_);
    pending_.text.push_back({kind, std::string(utf8)});
}

void Input::pushWheel(Vec2 canvasPos, float steps) {
    std::lock_guard lock(mutex_);
    pending_.wheel.push_back({canvasPos, steps});
}

bool Input::keyDown(Key k) const {
    return std::find(frame_.keys.begin(), frame_.keys.end(), k) != frame_.keys.end();
}

bool Input::useKey(Key k) {
    auto it = std::find(frame_.keys.begin(), frame_.keys.end(), k);
    if (it == frame_.keys.end()) return false;
    // Erases a single entry, so with two presses in one frame a second call still returns true.
    frame_.keys.erase(it);
    return true;
}

bool Input::pointerDown() const {
    return std::any_of(frame_.pointer.begin(), frame_.pointer.end(),
                       [](const PointerEvent& e) { return e.kind == PointerEvent::Kind::Down; });
}

bool Input::pointerUp() const {
    return std::any_of(frame_.pointer.begin(), frame_.pointer.end(),
                       [](const PointerEvent& e) { return e.kind == PointerEvent::Kind::Up; });
}

void Input::snapshot() {
    {
        std::lock_guard lock(mutex_);
        // Nothing is copied: pending_ gets the old frame's vectors, and clear() empties them but
        // keeps their capacity.
        std::swap(frame_, pending_);
        pending_.clear();
    }
    if (watcher_) watcher_(frame_);
    // Applied in order, so a Down and an Up in one frame leave held_ false.
    for (auto& e : frame_.pointer) {
        position_ = e.position;
        if (e.kind == PointerEvent::Kind::Down) held_ = true;
        if (e.kind == PointerEvent::Kind::Up) held_ = false;
    }
}

}  // namespace eng
