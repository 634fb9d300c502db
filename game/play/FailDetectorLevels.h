#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/play/FailDetector.h"

namespace fz {
class Rigidbody2D;
}

namespace fizzle {

// The dead ends of particular levels, each named after its level. Unless stated they ignore
// clickableCount and rigid. "Still" means the hero's head is not moving; head and link are
// the world positions of the hero's head and link parts. Scene files know each by its class
// name, with the FailDetector settings besides its own.

// Below minY, or away from both launch pits and still.
class FailDetector_catapult_3 : public FailDetector {
public:
    fz::Vec2 center1, center2;
    float radio1 = 0.0f, radio2 = 0.0f;
    float minY = 0.0f;
    bool isFail() const override;
};

// The balloon is still low 6 s after the trigger was tapped away.
class FailDetector_catapult_5 : public FailDetector {
public:
    static constexpr float kJudgeAfterSeconds = 6.0f;

    fz::Ref<fz::GameObject> trigger;
    fz::Ref<fz::GameObject> balloon;
    float minY = 0.0f;
    bool failed = false;

    bool isFail() const override { return failed; }
    // Counts the dismissal, and starts the judgement when it is the trigger.
    void onItemClick(fz::GameObject& obj);

protected:
    void onDismissed(fz::GameObject& obj) override { onItemClick(obj); }

private:
    fz::Routine judgeBalloon();
};

// Still with the link at or below a height.
class FailDetector_fall_10 : public FailDetector {
public:
    static constexpr float kMaxLinkY = -4.0f;
    bool isFail() const override;
};

class FailDetector_fall_3 : public FailDetector {
public:
    static constexpr float kMaxLinkY = -6.5f;
    bool isFail() const override;
};

// Still anywhere.
class FailDetector_fall_4 : public FailDetector {
public:
    bool isFail() const override;
};

class FailDetector_fall_6 : public FailDetector {
public:
    static constexpr float kMaxLinkY = -8.0f;
    bool isFail() const override;
};

// Blown down below minY or off to the top right beyond rightTop; movement is not tested.
class FailDetector_fan_7 : public FailDetector {
public:
    float minY = 0.0f;
    fz::Vec2 rightTop;
    bool isFail() const override;
};

class FailDetector_seesaw_7 : public FailDetector {
public:
    static constexpr float kMaxLinkY = -4.0f;
    bool isFail() const override;
};

// The base rule, with the head away from the seesaw's landing circle.
class FailDetector_seesaw_9 : public FailDetector {
public:
    fz::Vec2 center;
    float radio = 0.0f;
    bool isFail() const override;
};

// Once no tap is owed: a box out of view, or both boxes settled more than 2 below the
// trigger.
class FailDetector_shower_2 : public FailDetector {
public:
    static constexpr float kSettledSpeed = 0.1f;
    static constexpr float kBelowTrigger = 2.0f;

    fz::Ref<fz::GameObject> trigger;
    fz::Ref<fz::Rigidbody2D> box1, box2;
    bool isFail() const override;
};

// The ball has fallen to -10 and the hero is still.
class FailDetector_sliderA8 : public FailDetector {
public:
    static constexpr float kMaxBallY = -10.0f;
    fz::Ref<fz::GameObject> ball;
    bool isFail() const override;
};

}  // namespace fizzle
