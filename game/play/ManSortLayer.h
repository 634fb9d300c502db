#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class ParticleSystem;
}

namespace fizzle {

// On a hero figure that is dressed by its own sprites rather than by skins (gallery and
// dialog figures): lifts every sprite part, and the listed particle systems, by baseLayer in
// the draw order on start.
class ManSortLayer : public fz::Behaviour {
public:
    int baseLayer = 0;                            // setting
    std::vector<fz::Ref<fz::ParticleSystem>> ps;  // setting

    void start() override;
};

}  // namespace fizzle
