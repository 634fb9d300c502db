#pragma once

namespace fz {

// The clocks of the frame, set by the Engine. Scaled time follows timeScale; a time
// scale of 0 stands the game still while the unscaled clocks go on.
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

private:
    friend class Engine;
    static void reset() {
        timeScale = 1.0f;
        deltaTime_ = unscaledDeltaTime_ = 0.0f;
        time_ = unscaledTime_ = levelLoadTime_ = 0.0;
        frameCount_ = 0;
        inFixedStep_ = false;
    }
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double levelLoadTime_ = 0.0;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace fz
