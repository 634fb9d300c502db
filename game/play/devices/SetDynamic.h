#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Rigidbody2D;
}

namespace fizzle {

// A sensor that releases a held body: when an object tagged "trigger_dynamic", or one of
// `trigger`, enters its trigger, `rb` becomes dynamic.
class SetDynamic : public fz::Behaviour {
public:
    // Scene settings.
    std::vector<fz::Ref<fz::GameObject>> trigger;
    fz::Ref<fz::Rigidbody2D> rb;  // held static or kinematic until released

    void onTriggerEnter(fz::Collider2D& other) override;
    bool isTrigger(const fz::GameObject& obj) const;
};

}  // namespace fizzle
