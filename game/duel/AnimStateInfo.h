#pragma once
#include "engine/anim/Animator.h"

#include <string_view>

// What a waiting fighter state last saw of its model's animation: the current
// state's name and how far it has played (1.0 = one full play).
struct AnimStateInfo {
    // Animation states the fighters wait on.
    static constexpr std::string_view kIdel = "Idel";
    static constexpr std::string_view kHurtQuick = "Hurt";  // hurt after a tap-accelerated exchange
    static constexpr std::string_view kHurt = "hurt01";     // hurt after a normal exchange
    static constexpr std::string_view kHurtReady = "hurtReady";
    static constexpr std::string_view kKO = "KO";
    static constexpr std::string_view kDied = "Died";
    // How far an awaited state must have played; the KO slap freezes earlier.
    static constexpr float kPlayed = 0.98f;
    static constexpr float kKoPlayed = 0.4f;

    std::string_view name;  // into the controller, which outlives the animator's use here
    float normalizedTime = 0;

    static AnimStateInfo of(const eng::Animator* ani) {
        if (!ani) return {};
        return {ani->currentStateName(), ani->normalizedTime()};
    }
    bool isName(std::string_view n) const { return name == n; }
    // `n` is playing and has got at least `t` of the way.
    bool played(std::string_view n, float t) const { return name == n && normalizedTime >= t; }
};
