/*
 * Plays the states of a shared AnimatorController on the child objects that serve as its bones.
 * Each advance() moves time_, fires the events passed, looks for a transition and then writes the
 * pose, in that order. Transitions, play() and resetToDefault() all change state through enter(),
 * which raises playCount_ so that a running fireEvents() can tell that its state has gone. Bones
 * are found by path at the first advance() after a controller is set.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Collider.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Absorbs the rounding of summed frame steps, so a clip of 60 frames ends on the 60th.
constexpr double kTimeSlack = 1e-6;

// memcpy rather than std::bit_cast: the browser toolchain's library has no <bit> cast.
bool sameBits(float a, float b) {
    // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself, so a kept result is
    // reused only for exactly the same input.
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// std::floor of a time, which never falls below 0: below 2^52 truncating is exact
// there and cheaper than floor's rounding.
double whole(double time) {
    // 2.75 gives 2 by the cast. Negative times need floor: -0.25 has to give -1, where a cast
    // would give 0.
    return time >= 0 && time < 0x1p52 ? static_cast<double>(static_cast<std::int64_t>(time)) : std::floor(time);
}

// Where the bone is matters to play, not only to drawing: presses find widgets
// where they are, and rays hit colliders where they are.
bool readByPlay(const GameObject& bone) {
    // A widget counts only on the bone itself, but a collider also counts further down, since
    // moving the bone carries its children along.
    return bone.getComponent<RectTransform>() || bone.getComponentInChildren<Collider>(true);
}

}  // namespace

// Keeps one turn per axis and rebuilds only those whose angle changed, so a bone swinging about y
// alone costs one turnAbout() and the product. The order y * x * z is part of the result, because
// quaternion products do not commute.
Quat Animator::EulerTurns::rotation(Vec3 deg) {
    bool sameX = sameBits(deg.x, angles.x), sameY = sameBits(deg.y, angles.y), sameZ = sameBits(deg.z, angles.z);
    if (sameX && sameY && sameZ) return turned;
    if (!sameX) aboutX = Quat::turnAbout(1, 0, 0, deg.x);
    if (!sameY) aboutY = Quat::turnAbout(0, 1, 0, deg.y);
    if (!sameZ) aboutZ = Quat::turnAbout(0, 0, 1, deg.z);
    angles = deg;
    turned = aboutY * aboutX * aboutZ;
    return turned;
}

// A copy keeps the controller, parameters and the bones' rest poses, but binds
// its own children by path.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other),
      controller_(other.controller_),
      values_(other.values_),
      fired_(other.fired_),
      triggersSet_(other.triggersSet_),
      state_(other.state_),
      time_(other.time_),
      playCount_(other.playCount_),
      speed_(other.speed_),
      unscaledTime_(other.unscaledTime_) {
    bones_.resize(other.bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].hasRest = other.bones_[i].hasRest;
        bones_[i].restPosition = other.bones_[i].restPosition;
        bones_[i].restRotation = other.bones_[i].restRotation;
    }
}

void Animator::load(const nlohmann::json& settings) {
    Component::load(settings);
    if (auto it = settings.find("speed"); it != settings.end() && it->is_number()) setSpeed(it->get<float>());
    if (auto it = settings.find("unscaledTime"); it != settings.end() && it->is_boolean())
        setUnscaledTime(it->get<bool>());
    auto it = settings.find("controller");
    if (it == settings.end()) return;
    if (!it->is_string()) {
        Log::error("Animator: \"controller\" must be a content path");
        return;
    }
    std::string path = it->get<std::string>();
    if (path.ends_with(".json")) path.resize(path.size() - 5);
    Engine& engine = Engine::current();
    // A controller that fails to load with a runtime_error is logged and leaves controller_ as it
    // was, so loading goes on.
    try {
        setController(engine.animators().controller(engine.resources(), path));
    } catch (const std::runtime_error& e) {
        Log::errorf("Animator: {}", e.what());
    }
}

void Animator::awake() {
    system_ = &engine().animators();
    order_ = system_->add();
    // Triggers noted before this point, by load() or in the original of a copy, had no system_ to
    // be reported to.
    if (triggersSet_) system_->noteTriggers(this);
}

// Enabling starts over from the default state with default parameters, so a value set while
// disabled does not last.
void Animator::onEnable() {
    if (system_) system_->enable(this);
    if (controller_) resetToDefault();
}

void Animator::onDisable() {
    if (system_) system_->disable(this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // advance() and fireEvents() still hold references into the controller they started with. Only
    // the first one replaced in a step is kept, since a second swap replaces one they never used.
    if (advancing_ && !retired_) retired_ = controller_;
    // This has to come before bones_.clear(), which drops the rest poses. The next bindBones()
    // reads them afresh from the objects, and would otherwise take an animated pose for the rest
    // pose.
    if (bonesBound_) restorePose();
    bones_.clear();
    bonesBound_ = false;
    // Without a new controller enter() is not reached, so this is what stops a running
    // fireEvents().
    ++playCount_;
    controller_ = std::move(controller);
    if (!controller_) {
        state_ = -1;
        time_ = 0;
        values_.clear();
        fired_.clear();
        return;
    }
    bones_.resize(controller_->bonePaths().size());
    resetToDefault();
}

void Animator::setTrigger(std::string_view name) {
    int p = parameterIndex(name, true);
    if (p < 0) return;
    values_[static_cast<size_t>(p)] = 1;
    noteTriggers();
    settled_ = false;
    // Evaluated at once, so the state may already have changed when the call returns.
    if (isActiveAndEnabled()) evaluateTransitions();
}

void Animator::setBool(std::string_view name, bool value) {
    int p = parameterIndex(name, false);
    if (p < 0) return;
    values_[static_cast<size_t>(p)] = value ? 1 : 0;
    settled_ = false;
    if (isActiveAndEnabled()) evaluateTransitions();
}

bool Animator::getBool(std::string_view name) const {
    int p = controller_ ? controller_->findParameter(name) : -1;
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

// Skips the transitions and their conditions. Playing the current state again restarts it from
// time 0.
void Animator::play(std::string_view state) {
    int s = controller_ ? controller_->findState(state) : -1;
    if (s < 0) {
        Log::infof("Animator on '{}': no state '{}' to play", ownerName(), state);
        return;
    }
    enter(s);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return state_ >= 0 ? controller_->states()[static_cast<size_t>(state_)].name : none;
}

bool Animator::isInState(std::string_view name) const { return state_ >= 0 && currentStateName() == name; }

// Poses can be skipped when the system does not want them, except where a bone carries a widget or
// collider that play depends on.
bool Animator::posing() const { return !system_ || system_->posing() || posesForPlay_; }

void Animator::advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // An event handler may swap the controller; setController keeps this one alive until the step ends.
    const AnimatorController* playing = controller_.get();
    if (!bonesBound_) bindBones();
    const AnimatorState& st = playing->states()[static_cast<size_t>(state_)];
    // time_ counts lengths of the clip, not seconds: 0.5 s of a 2 s clip at normal speeds adds
    // 0.25. It is not wrapped for loops, so 2.25 means a quarter into the third pass.
    if (dt > 0) time_ += static_cast<double>(dt) * speed_ * st.speed / st.length;
    advancing_ = true;
    // Events go before transitions, so those due in this step are still delivered when the state
    // is about to be left.
    if (!st.events.empty()) fireEvents();
    advancing_ = false;
    retired_.reset();
    // `playing` may be gone by now, so it is only compared, not read. A new controller starts with
    // its next step.
    if (controller_.get() != playing) return;
    // Once no transition was found, only a parameter change, a new state or passing time can open
    // one, so settled states without a timed way out skip the search.
    if (!settled_ || controller_->states()[static_cast<size_t>(state_)].timedWayOut) evaluateTransitions();
    // Asked here, where it costs a load or two, rather than in a call for every animator a frame.
    if (posing()) applyPose();
}

void Animator::clearTriggers() {
    triggersSet_ = false;
    if (!controller_) return;
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].type == AnimatorParameter::Type::Trigger) values_[i] = 0;
}

// The flag limits this to one report to the system until clearTriggers() lowers it again.
void Animator::noteTriggers() {
    if (!triggersSet_ && system_) system_->noteTriggers(this);
    triggersSet_ = true;
}

void Animator::resetToDefault() {
    const auto& params = controller_->parameters();
    values_.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) values_[i] = params[i].defaultValue ? 1 : 0;
    // A trigger may be set by its default value, so it needs clearing like one set by
    // setTrigger().
    noteTriggers();
    enter(controller_->defaultState());
}

// `state` must be a valid index into the controller's states; it is not checked here.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    ++playCount_;
    settled_ = false;
    fired_.assign(controller_->states()[static_cast<size_t>(state)].events.size(), 0);
    if (bonesBound_ && posing()) {
        // The old state may have moved bones that the new one has no track for, so they go back to
        // rest first.
        restorePose();
        applyPose();
    }
}

void Animator::evaluateTransitions() {
    if (!controller_ || state_ < 0) return;
    int t = findTransition();
    // Takes at most one transition per call. enter() clears settled_ again, so a chain of open
    // transitions moves on by one state per evaluation.
    settled_ = t < 0;
    if (t < 0) return;
    const AnimatorTransition& tr = controller_->transitions()[static_cast<size_t>(t)];
    // Uses up only the triggers this transition asked about; other set triggers stay for later
    // evaluations.
    for (const AnimatorCondition& c : tr.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.param)].type == AnimatorParameter::Type::Trigger)
            values_[static_cast<size_t>(c.param)] = 0;
    enter(tr.to);
}

int Animator::findTransition() const {
    const AnimatorController& c = *controller_;
    for (int t : c.anyStateTransitions()) {
        const AnimatorTransition& tr = c.transitions()[static_cast<size_t>(t)];
        // A bool condition stays true after the transition, so without this the state would
        // re-enter itself again and again. A trigger is used up, so it may restart its own state.
        if (tr.to == state_ && !tr.usesTrigger) continue;
        if (conditionsHold(t)) return t;
    }
    for (int t : c.states()[static_cast<size_t>(state_)].transitions)
        if (conditionsHold(t)) return t;
    return -1;
}

bool Animator::conditionsHold(int transition) const {
    const AnimatorTransition& tr = controller_->transitions()[static_cast<size_t>(transition)];
    // As time_ runs on through loops, an exitTime of 0.75 holds from three quarters of the first
    // pass onward, not just once per pass.
    if (tr.hasExitTime && time_ + kTimeSlack < tr.exitTime) return false;
    for (const AnimatorCondition& c : tr.conditions)
        if ((values_[static_cast<size_t>(c.param)] != 0) != c.value) return false;
    return true;
}

// fired_ holds how often each event has gone off in this play. With looping events at 0.25 and
// 0.75, a first step to 1.5 sends 0.25, 0.75 and 1.25, and 1.75 waits. Events due at the same time
// go in the order listed.
void Animator::fireEvents() {
    const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
    if (st.events.empty()) return;
    const uint64_t play = playCount_;
    // Occurrence n of an event falls at n + its time; fire every one passed, oldest first,
    // so a long step still delivers them in order.
    for (;;) {
        int next = -1;
        double nextAt = 0;
        for (size_t e = 0; e < st.events.size(); ++e) {
            if (!st.loop && fired_[e] > 0) continue;
            double at = fired_[e] + static_cast<double>(st.events[e].time);
            if (at > time_ + kTimeSlack) continue;
            if (next < 0 || at < nextAt) {
                next = static_cast<int>(e);
                nextAt = at;
            }
        }
        if (next < 0) return;
        // Counted before sending: the handler may enter another state, which refills fired_, and a
        // later count would land on that state's events.
        ++fired_[static_cast<size_t>(next)];
        gameObject()->sendEvent(st.events[static_cast<size_t>(next)].name);
        // The handler may have changed the state or switched this animator off.
        if (playCount_ != play || !isActiveAndEnabled()) return;
    }
}

void Animator::bindBones() {
    if (!gameObject() || !controller_) return;
    const auto& paths = controller_->bonePaths();
    bones_.resize(paths.size());
    posesForPlay_ = false;
    for (size_t i = 0; i < paths.size(); ++i) {
        Bone& b = bones_[i];
        GameObject* obj = gameObject()->find(paths[i]);
        // A path that finds no child leaves the bone empty, and posing then passes over it.
        b.object = obj;
        if (obj && readByPlay(*obj)) posesForPlay_ = true;
        if (obj && !b.hasRest) {
            b.hasRest = true;
            b.restPosition = obj->transform().localPosition();
            b.restRotation = obj->transform().localRotation();
        }
    }
    bonesBound_ = true;
    // A copy starts from the original's rest pose, not from whatever pose it was copied in.
    restorePose();
}

void Animator::restorePose() {
    for (Bone& b : bones_) {
        GameObject* obj = b.object.get();
        if (!obj || !b.hasRest) continue;
        obj->transform().setLocalPosition(b.restPosition);
        obj->transform().setLocalRotation(b.restRotation);
    }
}

void Animator::applyPose() {
    if (!bonesBound_ || state_ < 0 || !posing()) return;
    const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
    if (st.bones.empty()) return;
    // Reduced while still a double, so a long-running loop keeps its precision. At 2.25 a looping
    // clip is sampled at 0.25, and one that does not loop holds its end at 1.
    double t = st.loop ? time_ - whole(time_) : std::fmin(time_, 1.0);
    float ft = static_cast<float>(t);
    for (const BoneTrack& track : st.bones) {
        Bone& bone = bones_[static_cast<size_t>(track.bone)];
        GameObject* obj = bone.object.get();
        if (!obj) continue;
        // The worked-out pose is kept in the controller's track, so animators sharing the
        // controller reuse it when they stand at the same time. A still track is worked out just
        // once.
        const BoneTrack::Posed& pose =
            track.posed.valid && (track.still || sameBits(track.posed.time, ft)) ? track.posed
                                                                                 : workOutPose(track, bone, ft);
        if (!track.rotation.empty()) obj->transform().setLocalRotation(pose.rotation);
        if (!track.position.empty()) obj->transform().setLocalPosition(pose.position);
    }
}

// Overwrites the track's kept pose, so the returned reference shows this time only until the track
// is worked out for another.
const BoneTrack::Posed& Animator::workOutPose(const BoneTrack& track, Bone& bone, float t) {
    BoneTrack::Posed& pose = track.posed;
    // The angles are interpolated first and turned into a rotation afterwards, so the bone follows
    // the keyed angles rather than the shortest turn.
    if (!track.rotation.empty()) pose.rotation = bone.turns.rotation(AnimatorController::sample(track.rotation, t));
    if (!track.position.empty()) pose.position = AnimatorController::sample(track.position, t);
    pose.valid = true;
    pose.time = t;
    return pose;
}

// Returns -1 for an unknown name or the wrong kind, with a log line, and silently when there is no
// controller.
int Animator::parameterIndex(std::string_view name, bool trigger) const {
    if (!controller_) return -1;
    int p = controller_->findParameter(name);
    if (p < 0) {
        Log::infof("Animator on '{}': no parameter '{}'", ownerName(), name);
        return -1;
    }
    bool isTrigger = controller_->parameters()[static_cast<size_t>(p)].type == AnimatorParameter::Type::Trigger;
    if (isTrigger != trigger) {
        Log::infof("Animator on '{}': '{}' is not a {}", ownerName(), name, trigger ? "trigger" : "bool");
        return -1;
    }
    return p;
}

std::string Animator::ownerName() const { return gameObject() ? gameObject()->name() : std::string("(no object)"); }

}  // namespace eng
