/*
 * Registers RectMask2D by name; the component has no state of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/ComponentRegistry.h"

namespace fz {

namespace {
const ComponentRegistration<RectMask2D> registration("RectMask2D");
}  // namespace

}  // namespace fz
