/*
 * Shows the current promotion and grants its character when MAN_PROMOTE_COIN_UNLOCK arrives. start
 * subscribes, fills the panel and launches the countdown, which only updates the text: reaching
 * zero neither closes the panel nor stops the grant. The grant asks ManStyleManager for the
 * promoted entry again and doesn't use the one kept in man.
 */
#include "game/ui/characters/CharactorItemPromoteTop.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/characters/DialogManUnlock.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
}

std::string CharactorItemPromoteTop::formatTimeLeft(int32_t seconds) {
    // Negative times count as 0. For example, 3725 seconds are 1 hour, 125 / 60 = 2 minutes and 5
    // seconds: "01:02:05".
    int32_t t = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", t / 3600, (t % 3600) / 60, t % 60);
}

void CharactorItemPromoteTop::start() {
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                         &CharactorItemPromoteTop::onRewardVideoComplete);
    // Lets onDestroy skip the unsubscribe for a panel destroyed before its start ran.
    subscribed_ = true;
    man = ManStyleManager::instance().getPromoteMan();
    // Without a promotion the panel keeps its template content and no countdown runs, but it stays
    // subscribed.
    if (!man) return;
    if (fz::Image* image = shortCut.get()) {
        image->setSprite(
            ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, man->manID));
    }
    TextExtension::SetLocalizedText(price.get(), std::to_string(man->unlockValue));
    timeLeftValue = ManStyleManager::promoteSecondsLeft();
    fz::startCoroutine(*this, countDown());
}

void CharactorItemPromoteTop::onDestroy() {
    if (!subscribed_) return;
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                           &CharactorItemPromoteTop::onRewardVideoComplete);
}

fz::Routine CharactorItemPromoteTop::countDown() {
    setTimeLeftValue();
    co_await fz::WaitForSecondsRealtime{1.0f};
    // From 2 the text shows 2, 1 and 0, a second each; the next decrement gives -1 and ends the
    // loop, which is why the value is set back to 0 below.
    while (--timeLeftValue >= 0) {
        setTimeLeftValue();
        co_await fz::WaitForSecondsRealtime{1.0f};
    }
    timeLeftValue = 0;  // the text keeps showing 00:00:00
}

void CharactorItemPromoteTop::setTimeLeftValue() {
    TextExtension::SetLocalizedText(timeLeft.get(), formatTimeLeft(timeLeftValue));
}

void CharactorItemPromoteTop::onRewardVideoComplete() {
    grantPromotedMan();
}

bool CharactorItemPromoteTop::grantPromotedMan() {
    auto promoted = ManStyleManager::instance().getPromoteMan();
    if (!promoted) return false;
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    // Also the normal way out after a coin purchase, which stores ownership before it publishes
    // the event that leads here.
    if (std::find(owned.begin(), owned.end(), promoted->manID) != owned.end()) return false;
    PrefManager::unlockMan(promoted->manID);
    PrefManager::setPromoteManUnlocked();
    DialogManUnlock::show(promoted->manID);
    // Published after the character is stored, because gallery items answer by reading the owned
    // list again.
    MessageManager::instance().Publish(Event::MAN_CHANGE);
    return true;
}

namespace {
// Lists its fields directly, without CharactorItemBase::addFields, since the panel derives from
// Behaviour and is no gallery item.
const fz::ComponentRegistration<CharactorItemPromoteTop> registration(
    "CharactorItemPromoteTop", [](auto& type) {
        type.field("shortCut", &CharactorItemPromoteTop::shortCut)
            .field("price", &CharactorItemPromoteTop::price)
            .field("timeLeft", &CharactorItemPromoteTop::timeLeft);
    });
}  // namespace

}  // namespace fizzle
