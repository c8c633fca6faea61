/*
 * Turns a controller's JSON document into a state machine in which names have become indices, then
 * answers lookups by name and samples keyframes. The sections are read in dependency order:
 * parameters, states with their events and bone tracks, the default state, and last the
 * transitions, which refer to the first two by name. The first bad value throws, so a caller gets
 * either a complete controller or an exception.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

const json& member(const json& obj, const char* key, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) fail(where + ": missing \"" + key + "\"");
    return *it;
}

std::string text(const json& obj, const char* key, const std::string& where) {
    const json& v = member(obj, key, where);
    if (!v.is_string()) fail(where + ": \"" + key + "\" must be a text");
    return v.get<std::string>();
}

float number(const json& v, const std::string& where) {
    if (!v.is_number()) fail(where + " must be a number");
    return v.get<float>();
}

// The fallback stands in for an absent key only; a key that is present with another type, null
// included, still throws.
float numberOr(const json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : number(*it, where + ": \"" + key + "\"");
}

bool flagOr(const json& obj, const char* key, bool fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) fail(where + ": \"" + key + "\" must be true or false");
    return it->get<bool>();
}

// An absent key yields a static empty array, so the returned reference stays valid after the call
// and callers can loop over it without a check of their own.
const json& listOrEmpty(const json& obj, const char* key, const std::string& where) {
    static const json empty = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) fail(where + ": \"" + key + "\" must be a list");
    return *it;
}

void checkNormalised(float t, const std::string& where) {
    if (t < 0 || t > 1) fail(where + ": time must lie in [0, 1]");
}

std::vector<AnimationKey> readKeys(const json& list, const std::string& where) {
    std::vector<AnimationKey> keys;
    for (const json& k : list) {
        if (!k.is_array() || k.size() != 4) fail(where + ": a key is [time, x, y, z]");
        AnimationKey key{number(k[0], where + " key time"),
                         {number(k[1], where + " x"), number(k[2], where + " y"), number(k[3], where + " z")}};
        checkNormalised(key.time, where);
        // Equal times pass and make a jump: with keys A and B both at 0.5, sample gives A at
        // exactly 0.5 and goes on from B just after it.
        if (!keys.empty() && key.time < keys.back().time) fail(where + ": key times must ascend");
        keys.push_back(key);
    }
    return keys;
}

// Whether sampling gives the first key's value at any time: all keys alike to the bit. A
// negative zero is left out, since interpolating it with itself gives a positive one.
bool holdsStill(const std::vector<AnimationKey>& keys) {
    auto bits = [](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    for (const AnimationKey& k : keys)
        for (float v : {k.value.x, k.value.y, k.value.z})
            if (v == 0 && std::signbit(v)) return false;
    // With no keys all_of is true without calling the lambda, so front() is not reached on an
    // empty list, and a track with one empty channel can still count as still.
    return std::all_of(keys.begin(), keys.end(), [&](const AnimationKey& k) {
        const Vec3& a = k.value;
        const Vec3& b = keys.front().value;
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
    });
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::parse(const json& doc) {
    if (!doc.is_object()) fail("a controller is a JSON object");
    auto c = std::make_shared<AnimatorController>();

    for (const json& p : listOrEmpty(doc, "parameters", "controller")) {
        AnimatorParameter param;
        param.name = text(p, "name", "parameter");
        std::string where = "parameter '" + param.name + "'";
        std::string type = text(p, "type", where);
        if (type == "trigger") {
            param.type = AnimatorParameter::Type::Trigger;
            if (p.contains("default")) fail(where + ": a trigger has no default");
        } else if (type == "bool") {
            param.type = AnimatorParameter::Type::Bool;
            param.defaultValue = flagOr(p, "default", false, where);
        } else {
            fail(where + ": type must be \"trigger\" or \"bool\"");
        }
        if (c->findParameter(param.name) >= 0) fail(where + " appears twice");
        c->parameters_.push_back(std::move(param));
    }

    const json& states = listOrEmpty(doc, "states", "controller");
    if (states.empty()) fail("a controller needs at least one state");
    for (const json& s : states) {
        AnimatorState st;
        st.name = text(s, "name", "state");
        std::string where = "state '" + st.name + "'";
        if (c->findState(st.name) >= 0) fail(where + " appears twice");
        st.length = number(member(s, "length", where), where + ": \"length\"");
        if (!(st.length > 0)) fail(where + ": length must be above 0");
        st.loop = flagOr(s, "loop", false, where);
        st.speed = numberOr(s, "speed", 1, where);
        if (!(st.speed >= 0)) fail(where + ": speed must not be negative");
        for (const json& e : listOrEmpty(s, "events", where)) {
            AnimationEvent ev{number(member(e, "time", where + " event"), where + " event time"),
                              text(e, "name", where + " event")};
            checkNormalised(ev.time, where + " event '" + ev.name + "'");
            st.events.push_back(std::move(ev));
        }
        for (const json& b : listOrEmpty(s, "bones", where)) {
            std::string path = text(b, "path", where + " bone");
            std::string bw = where + " bone '" + path + "'";
            auto found = std::find(c->bonePaths_.begin(), c->bonePaths_.end(), path);
            BoneTrack track;
            // Taken before the push, which may move the vector's storage and invalidate the
            // iterator. For a new path the distance to the end is the current size, the index the
            // push will fill: with two paths known, a third gets 2. A path met earlier reuses its
            // index.
            track.bone = static_cast<int>(found - c->bonePaths_.begin());
            if (found == c->bonePaths_.end()) c->bonePaths_.push_back(path);
            track.rotation = readKeys(listOrEmpty(b, "rotation", bw), bw + " rotation");
            track.position = readKeys(listOrEmpty(b, "position", bw), bw + " position");
            track.still = holdsStill(track.rotation) && holdsStill(track.position);
            st.bones.push_back(std::move(track));
        }
        c->states_.push_back(std::move(st));
    }

    // Resolved only now that every state is in the list; without the key the index stays 0, the
    // first state.
    if (auto it = doc.find("defaultState"); it != doc.end()) {
        if (!it->is_string()) fail("\"defaultState\" must be a text");
        c->defaultState_ = c->findState(it->get<std::string>());
        if (c->defaultState_ < 0) fail("default state '" + it->get<std::string>() + "' is not a state");
    }

    for (const json& t : listOrEmpty(doc, "transitions", "controller")) {
        AnimatorTransition tr;
        std::string from = text(t, "from", "transition");
        std::string to = text(t, "to", "transition");
        std::string where = "transition " + from + " -> " + to;
        // For "*" tr.from keeps kAnyState. That is -1, the same value findState gives for a miss,
        // so the check for an unknown name has to stay inside this branch.
        if (from != "*") {
            tr.from = c->findState(from);
            if (tr.from < 0) fail(where + ": '" + from + "' is not a state");
        }
        tr.to = c->findState(to);
        if (tr.to < 0) fail(where + ": '" + to + "' is not a state");
        for (const json& cond : listOrEmpty(t, "conditions", where)) {
            std::string name = text(cond, "param", where + " condition");
            AnimatorCondition ac;
            ac.param = c->findParameter(name);
            if (ac.param < 0) fail(where + ": '" + name + "' is not a parameter");
            ac.value = flagOr(cond, "value", true, where);
            if (c->parameters_[static_cast<size_t>(ac.param)].type == AnimatorParameter::Type::Trigger) {
                if (!ac.value) fail(where + ": trigger '" + name + "' can only be tested for being set");
                tr.usesTrigger = true;
            }
            tr.conditions.push_back(ac);
        }
        if (auto it = t.find("exitTime"); it != t.end()) {
            tr.hasExitTime = true;
            tr.exitTime = number(*it, where + ": \"exitTime\"");
            // Values above 1 are allowed: the time counts across loops, so 2.5 means halfway
            // through the third play.
            if (tr.exitTime < 0) fail(where + ": exit time must not be negative");
        }
        if (tr.conditions.empty() && !tr.hasExitTime) fail(where + ": needs a condition or an exit time");
        // Read before the push, so it is the place this transition will take. The lists hold
        // indices, not pointers, since transitions_ may move its elements as it grows; appending
        // as the file is read keeps each group in file order.
        int index = static_cast<int>(c->transitions_.size());
        if (tr.from == AnimatorTransition::kAnyState) {
            c->anyState_.push_back(index);
        } else {
            c->states_[static_cast<size_t>(tr.from)].transitions.push_back(index);
        }
        c->transitions_.push_back(std::move(tr));
    }
    // Needs the finished transition lists, as an any-state transition may come anywhere among them
    // and counts for every state: one "*" entry with an exit time sets the flag on all of them.
    for (AnimatorState& st : c->states_) {
        auto timed = [&](int t) { return c->transitions_[static_cast<size_t>(t)].hasExitTime; };
        st.timedWayOut = std::any_of(c->anyState_.begin(), c->anyState_.end(), timed) ||
                         std::any_of(st.transitions.begin(), st.transitions.end(), timed);
    }
    return c;
}

// Copies the whole controller, so animators on the original see no change. With scale (2, 1, 1) a
// position key of (1.2, 0, 0) becomes (2.4, 0, 0); rotations and key times stay.
std::shared_ptr<const AnimatorController> AnimatorController::withPositionsScaled(Vec3 scale) const {
    auto copy = std::make_shared<AnimatorController>(*this);
    for (AnimatorState& state : copy->states_)
        for (BoneTrack& track : state.bones) {
            for (AnimationKey& key : track.position)
                key.value = {key.value.x * scale.x, key.value.y * scale.y, key.value.z * scale.z};
            // The copy brought along the pose last worked out from the unscaled keys; resetting it
            // makes valid false, so it cannot be taken for a pose of the scaled ones.
            track.posed = {};
        }
    return copy;
}

int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Relies on keys in ascending time, as readKeys enforces, and stops at the first key not earlier
// than t.
Vec3 AnimatorController::sample(const std::vector<AnimationKey>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (t > b.time) continue;
        const AnimationKey& a = keys[i - 1];
        float span = b.time - a.time;
        // Here t lies after a and no later than b. With keys of 0 at time 0 and -90 at 0.5, t =
        // 0.25 gives (0.25 - 0) / 0.5 = 0.5 and so -45. The test on span keeps a zero gap out of
        // the division.
        return span > 0 ? Vec3::lerp(a.value, b.value, (t - a.time) / span) : b.value;
    }
    return keys.back().value;
}

}  // namespace eng
