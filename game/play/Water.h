#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

namespace fizzle {

// The goal: the hero's first body part to enter this trigger saves him and wins the level,
// unless he has exploded. The water bobs gently meanwhile.
class Water : public fz::Behaviour {
public:
    static constexpr float kBobHeight = 0.2f;
    static constexpr float kBobSeconds = 0.8f;

    // Settings.
    fz::TemplateRef particleTemplate;  // splash
    float delay = 0.0f;                // before the bobbing starts

    bool failed = false;  // the hero exploded: no win any more
    bool finish = false;  // the win has been reported

    void start() override;
    void onTriggerEnter(fz::Collider2D& other) override;

    void onFail() { failed = true; }
};

}  // namespace fizzle
