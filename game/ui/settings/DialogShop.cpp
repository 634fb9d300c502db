#include "game/ui/settings/DialogShop.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/MessageManager.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

void DialogShop::awake() {
    Dialog::awake();
    MessageManager::instance().Subscribe(MessageManager::Event::ADS_ADD_COINS, this,
                                         &DialogShop::onRewardVideoComplete);
}

void DialogShop::onDestroy() {
    MessageManager::instance().Unsubscribe(MessageManager::Event::ADS_ADD_COINS, this,
                                           &DialogShop::onRewardVideoComplete);
}

void DialogShop::onRewardVideoComplete() {
    // A closed shop stays in the scene until the scene goes; only the open one pays, or a
    // video watched after reopening the shop would pay once per earlier opening.
    if (isClosed()) return;
    Coins::updateCoin(kVideoCoins, "shopVideo");
}

namespace {
const fz::ComponentRegistration<DialogShop> registration("DialogShop",
                                                         Dialog::addFields<DialogShop>);
}  // namespace

}  // namespace fizzle
