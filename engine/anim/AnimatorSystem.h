#pragma once
#include "engine/scene/Object.h"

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
// order the animators woke; inactive and disabled ones wait. Also keeps the
// controllers read from content, parsed once per file.
class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void update(float scaledDt);

    // Called by Animator when it wakes; a freed animator drops out by itself.
    void add(Animator* animator);

    // The controller at content path `path` ("Anim/fighter"); nullptr when the file is
    // missing or not JSON (the loader says so). Throws std::runtime_error when it is not
    // a valid controller.
    std::shared_ptr<const AnimatorController> controller(Resources& resources, std::string_view path);

private:
    struct Parsed {
        std::shared_ptr<const nlohmann::json> doc;  // what it was parsed from
        std::shared_ptr<const AnimatorController> controller;
    };

    std::vector<Weak<Animator>> animators_;
    std::map<std::string, Parsed, std::less<>> controllers_;
};

}  // namespace eng
