#pragma once

#include "engine/anim/Coroutine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

namespace fizzle {

// A rock spout: drops waves of rocks from its position, for as long as it lives, in game
// time. Each rock lasts a few seconds.
class Rocking : public fz::Behaviour {
public:
    static constexpr float kRockLifeSeconds = 3.0f;
    static constexpr float kRockSpacingSeconds = 0.3f;  // between the rocks of a wave

    // Settings.
    fz::TemplateRef rock;   // one rock
    int waveCount = 3;      // rocks per wave
    float interval = 1.0f;  // seconds of pause after each wave

    void start() override;

private:
    fz::Routine pour();
    // False (logged) when the template cannot be made.
    bool drop();
};

}  // namespace fizzle
