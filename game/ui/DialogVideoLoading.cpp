/*
 * Registers DialogVideoLoading under its name; its only settings are those Dialog adds.
 */
#include "game/ui/DialogVideoLoading.h"

#include "engine/core/ComponentRegistry.h"

namespace fizzle {

namespace {
const fz::ComponentRegistration<DialogVideoLoading> registration(
    "DialogVideoLoading", Dialog::addFields<DialogVideoLoading>);
}  // namespace

}  // namespace fizzle
