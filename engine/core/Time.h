#pragma once

#include <algorithm>
#include <utility>

namespace fz {

// The clocks of the frame, set by the Engine. Scaled time follows timeScale; a time
// scale of 0, or a TimeHold, stands the game still while the unscaled clocks go on.
class Time {
public:
    static inline float timeScale = 1.0f;
    static inline float fixedDeltaTime = 0.02f;  // 50 Hz of scaled time

    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static long frameCount() { return frameCount_; }
    // During fixedUpdate/fixedStep, deltaTime reads the fixed step.
    static bool inFixedStep() { return inFixedStep_; }
    // Something covers the whole game (see TimeHold): scaled time stands still.
    static bool held() { return holds_ > 0; }
    // Scaled time stands still this frame, by the time scale or by a hold.
    static bool isStill() { return timeScale == 0.0f || held(); }
    // The time scale the frame runs at: 0 while held.
    static float effectiveScale() { return held() ? 0.0f : std::max(timeScale, 0.0f); }
    // Frames that were not held (see TimeHold).
    static long runFrameCount() { return runFrameCount_; }

    // Whether an entry (a timer, tween or wait) made in the frame counted `made` takes part in
    // this frame: from the next frame on. A scaled entry made while time was held counts as
    // made in the first frame that runs again, so the level behind the scene cover starts its
    // timers in step with its physics, as a level that started uncovered.
    struct MadeAt {
        long frame = 0;
        long firstRunFrame = 0;
    };
    static MadeAt now() { return {frameCount_, runFrameCount_ + (frameRuns_ ? 1 : 2)}; }
    static bool takesPart(const MadeAt& made, bool scaled) {
        return scaled ? runFrameCount_ >= made.firstRunFrame : frameCount_ > made.frame;
    }

private:
    friend class Engine;
    friend class TimeHold;
    static void reset() {
        timeScale = 1.0f;
        deltaTime_ = unscaledDeltaTime_ = 0.0f;
        time_ = unscaledTime_ = levelLoadTime_ = 0.0;
        frameCount_ = runFrameCount_ = 0;
        frameRuns_ = true;
        inFixedStep_ = false;
        holds_ = 0;
        ++holdGeneration_;  // holds taken under an earlier engine no longer count
    }
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double levelLoadTime_ = 0.0;
    static inline long frameCount_ = 0;
    static inline long runFrameCount_ = 0;
    static inline bool frameRuns_ = true;  // this frame was not held when it began
    static inline bool inFixedStep_ = false;
    static inline int holds_ = 0;
    static inline int holdGeneration_ = 0;
};

// Holds scaled time still while it lives, whatever timeScale says: for what covers the whole
// game (the scene cover, a full-screen ad), under which the level clock, physics and scaled
// timers must wait. Holds nest; the game runs again when the last one goes. A default-made
// hold holds nothing.
class TimeHold {
public:
    TimeHold() = default;
    [[nodiscard]] static TimeHold take() {
        TimeHold hold;
        hold.generation_ = Time::holdGeneration_;
        hold.holding_ = true;
        ++Time::holds_;
        return hold;
    }
    TimeHold(TimeHold&& other) noexcept
        : holding_(std::exchange(other.holding_, false)), generation_(other.generation_) {}
    TimeHold& operator=(TimeHold&& other) noexcept {
        if (this != &other) {
            release();
            holding_ = std::exchange(other.holding_, false);
            generation_ = other.generation_;
        }
        return *this;
    }
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;
    ~TimeHold() { release(); }

    void release() {
        if (!std::exchange(holding_, false)) return;
        if (generation_ == Time::holdGeneration_ && Time::holds_ > 0) --Time::holds_;
    }
    bool holding() const { return holding_; }

private:
    bool holding_ = false;
    int generation_ = 0;
};

}  // namespace fz
