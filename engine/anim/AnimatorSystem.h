#pragma once
#include "engine/scene/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Animator;
class AnimatorController;
class Resources;

// Advances every animator on scaled game time and fires its events, in the
// order the animators woke; inactive and disabled ones wait, and are not even
// looked at: the system keeps those that are enabled apart. Also keeps the
// controllers read from content, parsed once per file.
class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void update(float scaledDt, float unscaledDt);

    // Whether animators write their bones' poses (on by default). A front end
    // that never draws turns it off before play: states, times, events and
    // transitions run as ever, but no bone is moved, since only drawing reads
    // where a bone is.
    void setPosing(bool on) { posing_ = on; }
    bool posing() const { return posing_; }

    // Called by Animator when it wakes: its place in the order of updates.
    uint64_t add();
    // Called by Animator as it is enabled and disabled; a freed animator drops out by itself.
    void enable(Animator* animator);
    void disable(const Animator* animator);
    // Called by Animator when it sets a trigger: the frame's end clears them.
    void noteTriggers(Animator* animator);

    // The controller at content path `path` ("Anim/fighter"); nullptr when the file is
    // missing or not JSON (the loader says so). Throws std::runtime_error when it is not
    // a valid controller.
    std::shared_ptr<const AnimatorController> controller(Resources& resources, std::string_view path);

private:
    struct Parsed {
        std::shared_ptr<const nlohmann::json> doc;  // what it was parsed from
        std::shared_ptr<const AnimatorController> controller;
    };

    struct Enabled {
        uint64_t order;  // when it woke
        Weak<Animator> animator;
    };

    // The index of the first enabled animator that woke at `order` or later.
    size_t firstFrom(uint64_t order) const;

    bool posing_ = true;
    uint64_t woken_ = 0;
    std::vector<Enabled> enabled_;  // wake order
    uint64_t changes_ = 0;          // counts changes to enabled_, which an event handler may make
    std::vector<Weak<Animator>> triggered_;
    std::map<std::string, Parsed, std::less<>> controllers_;
};

}  // namespace eng
