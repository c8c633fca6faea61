#pragma once
#include <cstdint>

namespace eng {

// The one game clock. The time scale is applied here and nowhere else.
class Time {
public:
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float timeScale() const { return scale_; }
    void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    // Scaled seconds since start.
    double time() const { return time_; }
    // Real seconds since start.
    double unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frames_; }
    int targetFrameRate() const { return targetFps_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps; }

    // Called once per frame by the engine.
    void advance(float realDt) {
        unscaledDelta_ = realDt;
        delta_ = realDt * scale_;
        time_ += delta_;
        unscaledTime_ += realDt;
        ++frames_;
    }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float scale_ = 1;
    double time_ = 0;
    double unscaledTime_ = 0;
    int64_t frames_ = 0;
    int targetFps_ = -1;
};

}  // namespace eng
