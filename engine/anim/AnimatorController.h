#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// An animation state machine as content describes it; Animator plays it.
// Many animators share one controller, so it never changes once parsed (but
// for each track's last pose, kept for the next animator that asks).
//
// File format (content/<path>.json):
//
//   {
//     "parameters": [
//       {"name": "att", "type": "trigger"},
//       {"name": "idel", "type": "bool", "default": true}      // default: false
//     ],
//     "defaultState": "Idel",                                  // default: the first state
//     "states": [
//       {"name": "att",
//        "length": 0.8,                  // seconds of one play at speed 1; above 0
//        "loop": false,                  // default: false
//        "speed": 1,                     // multiplier on the animator's speed; default 1
//        "events": [{"time": 0.5, "name": "Hit"}],            // normalised time in [0, 1]
//        "bones": [
//          {"path": "Body/ArmR",         // below the animator's object
//           "rotation": [[0, 0, 0, 0], [0.5, -90, 0, 0]],    // [time, x, y, z], Euler degrees
//           "position": [[0, 0, 1.2, 0]]}                     // [time, x, y, z]
//        ]}
//     ],
//     "transitions": [
//       {"from": "Idel", "to": "att", "conditions": [{"param": "att"}]},
//       {"from": "*", "to": "Died", "conditions": [{"param": "die", "value": true}]},
//       {"from": "att", "to": "Idel", "exitTime": 1}
//     ]
//   }
//
// A condition on a trigger holds while the trigger is set ("value" must be
// absent or true); on a bool it holds while the bool equals "value" (default
// true). "exitTime" (normalised, counted over all loops) adds the condition
// that the state has played at least that far. A transition needs at least
// one condition or an exit time. "from": "*" means any state; such
// transitions are tried before those of the current state, each group in
// file order. Keyframe times are normalised, in [0, 1], ascending per channel;
// values between keys are interpolated linearly (Euler angles per axis, so a
// key may turn more than 180 degrees from the last).

struct AnimatorParameter {
    enum class Type { Trigger, Bool };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;
};

struct AnimationEvent {
    float time = 0;  // normalised
    std::string name;
};

struct AnimationKey {
    float time = 0;  // normalised
    Vec3 value;
};

// Keyframes of one child object within one state; either channel may be empty.
struct BoneTrack {
    // The pose last worked out from these keys and the time it was for. A pose
    // depends on nothing else, so animators playing the state in step (coins
    // dropped together) work it out once a frame between them.
    struct Posed {
        bool valid = false;
        float time = 0;
        Quat rotation;
        Vec3 position;
    };

    int bone = 0;                        // index into AnimatorController::bonePaths()
    std::vector<AnimationKey> rotation;  // local Euler degrees
    std::vector<AnimationKey> position;  // local position
    bool still = false;                  // every key of each channel the same: one pose at all times
    mutable Posed posed;
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<BoneTrack> bones;
    std::vector<int> transitions;  // indices into AnimatorController::transitions(), file order
    bool timedWayOut = false;      // one of its own or the any-state transitions has an exit time
};

struct AnimatorCondition {
    int param = 0;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
    bool usesTrigger = false;  // one of the conditions is a trigger
};

class AnimatorController {
public:
    // Throws std::runtime_error naming what is wrong.
    static std::shared_ptr<const AnimatorController> parse(const nlohmann::json& doc);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Indices of the transitions from any state, file order.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    // Every child path that some state animates, each once.
    const std::vector<std::string>& bonePaths() const { return bonePaths_; }
    int defaultState() const { return defaultState_; }

    // -1 when absent.
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;

    // Value of a channel at normalised time `t`: held flat before the first and after the last key.
    static Vec3 sample(const std::vector<AnimationKey>& keys, float t);

    // A copy whose position keys are multiplied axis by axis by `scale`: the same moves made
    // to span another distance (a slide across a screen of another size).
    std::shared_ptr<const AnimatorController> withPositionsScaled(Vec3 scale) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::string> bonePaths_;
    int defaultState_ = 0;
};

}  // namespace eng
