#pragma once
#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Animator;
class AnimatorController;

// Advances every animator on scaled game time and fires its events, in the
// order the animators woke; inactive and disabled ones wait. Also keeps the
// controllers loaded from content, one copy per file.
class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void update(float scaledDt);

    // Called by Animator when it wakes; a freed animator drops out by itself.
    void add(Animator* animator);

    // The controller in file `path`, read on first use. Throws std::runtime_error on a bad file.
    std::shared_ptr<const AnimatorController> controller(const std::string& path);

private:
    std::vector<Weak<Animator>> animators_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace eng
