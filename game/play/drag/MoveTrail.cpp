/*
 * Registers MoveTrail with its two end objects as fields that a scene can set.
 */
#include "game/play/drag/MoveTrail.h"

#include "engine/core/ComponentRegistry.h"

namespace fizzle {

namespace {
const fz::ComponentRegistration<MoveTrail> registration("MoveTrail", [](auto& type) {
    type.field("start", &MoveTrail::start).field("end", &MoveTrail::end);
});
}  // namespace

}  // namespace fizzle
