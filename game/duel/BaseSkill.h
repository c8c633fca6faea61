#pragma once

// A timed boost, counted in seconds of game time.
class BaseSkill {
public:
    explicit BaseSkill(float curDuration = 0) : used(curDuration > 0), CurDuration(curDuration) {}
    virtual ~BaseSkill() = default;
    BaseSkill(const BaseSkill&) = default;
    BaseSkill& operator=(const BaseSkill&) = default;

    float duration = 120;  // one grant
    bool used = false;     // running
    float CurDuration = 0;  // time left

    virtual void Used(bool use) { used = use; }
};
