/*
 * Registers the daily and lottery items under their template names during static initialization,
 * each with just the base item's fields.
 */
#include "game/ui/characters/CharactorItemGranted.h"

namespace fizzle {

namespace {
const fz::ComponentRegistration<CharactorItemDaily> daily("CharactorItemDaily", [](auto& type) {
    CharactorItemBase::addFields(type);
});
const fz::ComponentRegistration<CharactorItemLottery> lottery(
    "CharactorItemLottery", [](auto& type) { CharactorItemBase::addFields(type); });
}  // namespace

}  // namespace fizzle
