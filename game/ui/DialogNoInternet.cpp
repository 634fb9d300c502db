/*
 * Registers DialogNoInternet under its name with the fields of Dialog alone, as it adds none.
 */
#include "game/ui/DialogNoInternet.h"

#include "engine/core/ComponentRegistry.h"

namespace fizzle {

namespace {
const fz::ComponentRegistration<DialogNoInternet> registration("DialogNoInternet",
                                                               Dialog::addFields<DialogNoInternet>);
}  // namespace

}  // namespace fizzle
