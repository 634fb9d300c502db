#pragma once

#include "engine/core/Behaviour.h"

namespace fizzle {

// Keeps its object (made root if it is not) alive across scene loads: the keep-alive
// object carries the services every scene reaches through static instances.
class DontDestroy : public fz::Behaviour {
public:
    void awake() override;
};

}  // namespace fizzle
