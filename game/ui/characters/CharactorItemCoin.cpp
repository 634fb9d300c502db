/*
 * Sells a character for coins: the base class's onClick calls unlock, which either takes the price
 * and records ownership or sends the player to the shop.
 */
#include "game/ui/characters/CharactorItemCoin.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/DialogController.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

void CharactorItemCoin::start() {
    CharactorItemBase::start();
    TextExtension::SetLocalizedText(priceTxt.get(), std::to_string(unlockValue));
}

bool CharactorItemCoin::unlock() {
    // Coins equal to the price suffice: 500 coins buy a character at 500 and leave 0.
    if (PrefManager::getCoin() < unlockValue) {
        if (DialogController* dialogs = DialogController::instance.get()) {
            dialogs->ShowDialog(dialogs->GetDialog(DialogType::shop, "NoCoins"),
                                DialogShow::OVER_CURRENT);
        }
        return false;
    }
    Coins::updateCoin(-unlockValue, "unlockMan");
    PrefManager::unlockMan(manID);
    DialogManUnlock::show(manID);
    auto promoted = ManStyleManager::instance().getPromoteMan();
    // Ownership is stored before the event goes out, so CharactorItemPromoteTop, which grants on
    // the same event, finds the character owned and doesn't show a second unlock dialog.
    if (promoted && promoted->manID == manID) {
        PrefManager::setPromoteManUnlocked();
        MessageManager::instance().Publish(MessageManager::Event::MAN_PROMOTE_COIN_UNLOCK);
    }
    return true;
}

namespace {
const fz::ComponentRegistration<CharactorItemCoin> registration(
    "CharactorItemCoin", [](auto& type) {
        CharactorItemBase::addFields(type);
        type.field("priceTxt", &CharactorItemCoin::priceTxt);
    });
}  // namespace

}  // namespace fizzle
