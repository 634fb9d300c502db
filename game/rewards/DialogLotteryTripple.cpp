/*
 * Offers an amount of coins either plain or tripled. The static open stores the amount and the
 * video event on the scene's dialog and then shows it. From there the claim button and the back
 * key pay the plain amount, and the video event pays three times as much; all of them end in pay,
 * where paid_ lets only the first through.
 */
#include "game/rewards/DialogLotteryTripple.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/ButtonVideo.h"
#include "game/core/SoundManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/CounterEffects.h"
#include "game/ui/DialogController.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
}  // namespace

DialogLotteryTripple* DialogLotteryTripple::open(int coins) {
    DialogController* dialogs = DialogController::instance.get();
    auto* offer =
        dialogs ? dialogs->GetDialogAs<DialogLotteryTripple>(DialogType::lotteryTripple) : nullptr;
    if (!offer) {
        // The prize is the player's either way: without the offer it is paid plain.
        fz::logError("no triple-coins offer in this scene; {} coins paid at once", coins);
        Coins::updateCoin(coins, "CoinTripple");
        return nullptr;
    }
    // The amount must be in place before ShowDialog, because Show writes it into the label.
    offer->coins = coins;
    offer->setVideoType(Event::ADS_COINS_TRIPPLE_LOTTERY);
    dialogs->ShowDialog(offer, DialogShow::OVER_CURRENT);
    return offer;
}

std::span<const DialogLotteryTripple::Button::Entry> DialogLotteryTripple::buttonHandlers() {
    static const std::array<Button::Entry, 1> handlers{
        {{"onClaim", &DialogLotteryTripple::onClaim}}};
    return handlers;
}

void DialogLotteryTripple::awake() {
    Dialog::awake();
    // Hands the button whatever videoFrom holds at this point; setVideoType updates it again on a
    // later change.
    if (ButtonVideo* button = videoBtn.get()) button->VideoFrom = videoFrom;
    MessageManager::instance().Subscribe(Event::ADS_COINS_TRIPPLE_LOTTERY, this,
                                         &DialogLotteryTripple::onRewardVideoComplete);
}

void DialogLotteryTripple::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::ADS_COINS_TRIPPLE_LOTTERY, this,
                                           &DialogLotteryTripple::onRewardVideoComplete);
}

void DialogLotteryTripple::start() {
    Dialog::start();
    if (fz::ParticleSystem* effect = ps.get()) effect->setSortingOrder(sortingOrder() + 1);
    SoundManager::Instance().playSound(SoundManager::Sound::rewardx3);
}

void DialogLotteryTripple::Show() {
    Dialog::Show();
    TextExtension::SetLocalizedText(coinTxt.get(), fmt::format("{}", coins));
}

// Does not call the base version: closing is left to pay, so leaving by the back key can't skip
// the coins.
void DialogLotteryTripple::OnBackPressed() {
    onClaim();
}

void DialogLotteryTripple::setVideoType(MessageManager::Event from) {
    videoFrom = from;
    if (ButtonVideo* button = videoBtn.get()) button->VideoFrom = from;
}

void DialogLotteryTripple::onClaim() {
    pay(coins);
}

void DialogLotteryTripple::onRewardVideoComplete() {
    // Closed offers stay in the scene and still hear the event; only the open one pays.
    if (!showCalled) return;
    int tripled = 0;
    // Repeated addition through addWithinIntRange stands in for a plain multiplication, which
    // could overflow int for a very large amount. For 1000 coins the sum goes 1000, 2000, 3000.
    for (int i = 0; i < kVideoFactor; ++i) tripled = addWithinIntRange(tripled, coins);
    pay(tripled);
}

// The flag is set before Close and the coin update, so a second call from the button, the back key
// or a video event pays nothing. Coins are added after the dialog has been told to close.
void DialogLotteryTripple::pay(int amount) {
    if (paid_ || isClosed()) return;
    paid_ = true;
    Close();
    Coins::updateCoin(amount, "CoinTripple");
}

namespace {

constexpr const char* kButtonType = "DialogLotteryTrippleButton";

// The fields coins and videoFrom are left out on purpose of the registration's list: open supplies
// them for each offer.
const fz::ComponentRegistration<DialogLotteryTripple> registration(
    "DialogLotteryTripple", [](auto& type) {
        Dialog::addFields(type);
        type.field("coinTxt", &DialogLotteryTripple::coinTxt)
            .field("ps", &DialogLotteryTripple::ps)
            .field("videoBtn", &DialogLotteryTripple::videoBtn);
    });

const fz::ComponentRegistration<DialogLotteryTripple::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogLotteryTripple::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
