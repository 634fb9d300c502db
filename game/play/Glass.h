#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

namespace fizzle {

// A pane that shatters when something strikes it hard enough: the first contact point's
// normal impulse of a new collision at least brokenForce.
class Glass : public fz::Behaviour {
public:
    float brokenForce = 60.0f;       // setting, in N·s
    fz::TemplateRef shardsTemplate;  // setting: the shards left where the pane was (optional)

    void onCollisionEnter(const fz::Collision2D& collision) override;
};

}  // namespace fizzle
