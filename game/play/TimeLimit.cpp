/*
 * Registers the level clock under the name TimeLimit during static initialization, with its three
 * durations as settings read by name.
 */
#include "game/play/TimeLimit.h"

#include "engine/core/ComponentRegistry.h"

namespace fizzle {

namespace {

const fz::ComponentRegistration<TimeLimit> registration("TimeLimit", [](auto& type) {
    type.field("Time1", &TimeLimit::Time1)
        .field("Time2", &TimeLimit::Time2)
        .field("Time3", &TimeLimit::Time3);
});

}  // namespace

}  // namespace fizzle
