#pragma once
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimatorSystem;

// Plays an AnimatorController on its object: parameters, the current state
// and its normalised time, events sent to the object's components, and bone
// keyframes written to child transforms. AnimatorSystem advances it on scaled
// game time after the component updates.
//
// Normalised time counts plays of the current clip from its start: 1.0 is one
// full play. It keeps growing past 1 for every clip; for a looping clip the
// whole part is the number of finished loops and the fraction the progress in
// the current one.
//
// Transitions are instant. One is looked for whenever a parameter is written
// and on every update (after time and events), so a change that enables one
// takes effect at once. Each look takes at most one transition: the new
// state's own way out waits for the next write or update, which keeps a
// sequence like "trigger ready, then bool idel false" from running on through
// states the second write was meant to hold back. A transition consumes the
// triggers it tests; a trigger that fires nothing is cleared at the end of the
// frame's animator update. A transition from any state into the current state
// restarts it, but only when it tests a trigger: on bools alone it would
// restart the state on every look.
//
// Becoming enabled starts the default state with every parameter at its
// default. On entering a state the bones go back to their rest pose (as found
// when first bound), then the state's keys pose the ones it animates.
class Animator final : public ComponentOf<Animator> {
public:
    Animator() = default;
    Animator(const Animator& other);

    std::string_view typeName() const override { return "Animator"; }
    // Settings: "controller" (content path without ".json", e.g. "Anim/fighter"), "speed", "unscaledTime".
    void load(const nlohmann::json& settings) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Starts the default state with default parameters.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

    void setTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    // Also answers for a trigger: whether it is set.
    bool getBool(std::string_view name) const;

    // Enters `state` from its start (also when it is current). Unknown names are logged and ignored.
    void play(std::string_view state);
    // Empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const;
    float normalizedTime() const { return static_cast<float>(time_); }

    // Playback speed, multiplied with the state's own; 0 freezes, negative counts as 0.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s > 0 ? s : 0; }
    // Played on real time, whatever the time scale (setting "unscaledTime").
    bool unscaledTime() const { return unscaledTime_; }
    void setUnscaledTime(bool on) { unscaledTime_ = on; }

private:
    friend class AnimatorSystem;

    // The turn about each axis for the Euler angles last posed, kept because most
    // keys change one or two of the three: Quat::euler's result, fewer sines.
    struct EulerTurns {
        Vec3 angles{std::nanf(""), std::nanf(""), std::nanf("")};
        Quat aboutX, aboutY, aboutZ;
        Quat turned;  // their product, returned as it stands while no angle moves
        Quat rotation(Vec3 deg);
    };

    struct Bone {
        Weak<GameObject> object;
        bool hasRest = false;
        Vec3 restPosition;
        Quat restRotation;
        EulerTurns turns;
    };

    // One frame of playback: time, events, transitions, pose.
    void advance(float dt);
    void clearTriggers();
    // Sets the flag that the frame's end clears triggers by, telling the system once.
    void noteTriggers();

    void resetToDefault();
    void enter(int state);
    // Takes the first transition whose conditions hold, if any.
    void evaluateTransitions();
    int findTransition() const;
    bool conditionsHold(int transition) const;
    void fireEvents();
    void bindBones();
    void restorePose();
    // Whether the bones are posed: always before this animator wakes, and always
    // when play reads where one of them is.
    bool posing() const;
    void applyPose();
    // Works out and keeps the track's pose at normalised time `t`.
    static const BoneTrack::Posed& workOutPose(const BoneTrack& track, Bone& bone, float t);
    int parameterIndex(std::string_view name, bool trigger) const;
    std::string ownerName() const;

    AnimatorSystem* system_ = nullptr;  // from waking on
    uint64_t order_ = 0;                // place in the system's order of updates
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<uint8_t> values_;     // per parameter: bool value or trigger set
    std::vector<uint32_t> fired_;     // per event of the current state: times fired this play
    std::vector<Bone> bones_;         // per controller bone path
    bool bonesBound_ = false;
    // A bone is a UI object or carries a collider: play reads where it is, so it is
    // posed even when the system poses nothing else.
    bool posesForPlay_ = false;
    bool triggersSet_ = false;        // a trigger may be set: the frame's end clears them
    // The last look found no transition, and no parameter was set nor state entered since:
    // until time reaches an exit time, another look would find none either.
    bool settled_ = false;
    bool advancing_ = false;
    // A controller swapped out by an event handler during advance, kept until the step ends.
    std::shared_ptr<const AnimatorController> retired_;
    int state_ = -1;
    double time_ = 0;
    uint64_t playCount_ = 0;          // changes on every state entry
    float speed_ = 1;
    bool unscaledTime_ = false;
};

}  // namespace eng
