#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace fizzle {

class Man;

// A balloon generator: the first thing with a body to touch its trigger gets a balloon tied
// to it (the hero gets it on its torso, hanging above the head), and the generator goes.
// Touches by objects without a body leave it armed.
class GenBalloon : public fz::Behaviour {
public:
    static constexpr float kAbove = 1.5f;  // world units from the anchor point up to the balloon

    // Scene settings.
    fz::TemplateRef balloonTemplate;  // rigid body, hinge joint and string (Linescript)
    fz::TemplateRef partical;         // effect spawned with the balloon
    float mass = 0.0f;                // kg, given to the balloon's body
    float gravity = 0.0f;             // gravity scale of the balloon's body (< 0 rises)
    float drag = 0.0f;                // linear drag of the balloon's body

    // Raised once, with the generator's object and the balloon.
    fz::Event<fz::GameObject&, fz::GameObject&> onGenBalloon;
    bool hasGen = false;

    void onTriggerEnter(fz::Collider2D& other) override;

    // The hero the object belongs to: its own or its nearest ancestor's Man.
    static Man* getMan(fz::GameObject& obj);
};

}  // namespace fizzle
