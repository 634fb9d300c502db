#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace fizzle {

class SwitchBlock;

// A pressure switch: the first collider to enter its trigger, whatever it is, retracts the
// barrier blocks, and the switch goes (it fires once).
class Switch : public fz::Behaviour {
public:
    // Scene settings.
    fz::TemplateRef particles;                     // spawned where the switch was
    std::vector<fz::Ref<SwitchBlock>> switchObjs;  // retracted in this order

    void start() override;
    void onTriggerEnter(fz::Collider2D& other) override;

private:
    bool fired_ = false;  // several colliders may enter in the step that fires it
};

}  // namespace fizzle
