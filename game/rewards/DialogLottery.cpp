#include "game/rewards/DialogLottery.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/ManConfig.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/Random.h"
#include "game/core/RemoteConfig.h"
#include "game/core/SoundManager.h"
#include "game/hints/Hint.h"
#include "game/localization/TextExtension.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/ui/DialogController.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

constexpr float kSlotDegrees = 360.0f / DialogLottery::kSlots;

// The slot's amount; 0 (logged) for a value that is no whole number.
int amountOf(const std::string& value, int slot) {
    // The whole string has to be digits with an optional minus: "12a" stops early, and a number
    // too large for int sets an error, so both count as 0.
    int amount = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    if (error != std::errc{} || end != value.data() + value.size()) {
        fz::logError("lottery: slot {} has no amount ('{}')", slot, value);
        return 0;
    }
    return amount;
}

}  // namespace

// The comparison is strict, so a slot covers the draws from the previous bound up to its own bound
// minus 1. With the default bounds a draw of 9 gives slot 0, 10 gives slot 1, and 88 to 99 give
// slot 7. The bounds must ascend, since a slot whose bound is not above an earlier one can't be
// reached. A draw that no bound exceeds falls back to slot 0.
int DialogLottery::slotForDraw(int r, std::span<const int32_t, kSlots> chance) {
    for (int i = 0; i < kSlots; ++i) {
        if (chance[static_cast<size_t>(i)] > r) return i;
    }
    return 0;
}

// The half slot aims at the middle of the segment rather than its edge. Slot 4 gives -1800 - (180
// + 22.5) = -2002.5 degrees.
float DialogLottery::angleForSlot(int slot) {
    return -360.0f * kSpinTurns - (kSlotDegrees * static_cast<float>(slot) + kSlotDegrees * 0.5f);
}

std::span<const DialogLottery::Button::Entry> DialogLottery::buttonHandlers() {
    static const std::array<Button::Entry, 1> handlers{{{"onSpin", &DialogLottery::onSpin}}};
    return handlers;
}

void DialogLottery::awake() {
    Dialog::awake();
    MessageManager::instance().Subscribe(Event::ADS_LOTTERY, this,
                                         &DialogLottery::onRewardVideoComplete);
}

// Mirrors the subscription made in awake, with the same event, object and method; change the two
// together.
void DialogLottery::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::ADS_LOTTERY, this,
                                           &DialogLottery::onRewardVideoComplete);
}

void DialogLottery::start() {
    Dialog::start();
    init();
}

void DialogLottery::OnBackPressed() {
    if (spinning_) return;
    Dialog::OnBackPressed();
}

// Shows exactly one of the two spin buttons. The used flag is read here, before onSpin sets it, so
// the first opening is free whatever the configuration says.
void DialogLottery::init() {
    // The daily reward's lottery day is always free.
    bool byVideo = RemoteConfig::Instance().freePrize_status == 1 && PrefManager::isLotteryUsed() &&
                   from != kFromDailyReward;
    fz::setActive(btnSpin, !byVideo);
    fz::setActive(btnSpin1, byVideo);
    fz::setActive(btnLater, false);
    refreshManItem();
}

// Runs on start and again in onSpin, so slot 7 is checked against the current unlocked list just
// before the prize is settled. Catalog order decides which character is offered; with none left,
// type and value change together so that onSpinComplete pays coins.
void DialogLottery::refreshManItem() {
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    auto& catalog = ManStyleManager::instance();
    for (const auto& man : catalog.getMansByType(ManConfig::TYPE_LOTTERY)) {
        if (!man || std::find(owned.begin(), owned.end(), man->manID) != owned.end()) continue;
        values[kManSlot] = man->manID;
        if (fz::Image* thumbnail = skin.get()) {
            thumbnail->setSprite(catalog.getSkinSprite(ManStyleManager::MAN_SHORTCUT, man->manID));
        }
        return;
    }
    types[kManSlot] = COIN_ADD;
    values[kManSlot] = std::to_string(kManSlotCoins);
    fz::setActive(skinObj, false);
    fz::setActive(replaceObj, true);
}

void DialogLottery::onSpin() {
    // One spin per opening; the buttons are gone from its start.
    if (spun_ || isClosed()) return;
    spun_ = true;
    spinning_ = true;
    // Marked when the spin starts, not when the prize is granted.
    PrefManager::setLotteryUsed();
    refreshManItem();
    for (auto* button : {&btnSpin, &btnSpin1, &btnLater}) fz::setActive(*button, false);

    int slot = slotForDraw(Random::range(0, 100), chance);
    // The first two spins of an install are fixed: a small prize paid at once, then a large
    // one that offers the triple.
    int spins = PrefManager::getLotteryCount();
    // The counter goes from 0 to 1 to MAX_SPIN_COUNT and then stays there, so from the third spin
    // on the weighted draw above stands.
    if (spins == 0) {
        slot = kFirstSpinSlot;
        PrefManager::setLotteryCount(1);
    } else if (spins == 1) {
        slot = kSecondSpinSlot;
        PrefManager::setLotteryCount(MAX_SPIN_COUNT);
    }

    fz::GameObject* wheel = lottery.get();
    if (!wheel) {
        // The spin is already marked as used here, so the prize is granted without the turn
        // instead of being lost.
        fz::logError("{}: no wheel to spin; the prize is granted at once", gameObject().name());
        onSpinComplete(slot);
        return;
    }
    // The callback looks the dialog up through this reference, so a dialog that is gone when the
    // turn ends is not called.
    fz::Ref<DialogLottery> self(this);
    // Real time (the tween default): the open dialog holds game time at 0.
    spin_ =
        fz::Tween::localRotate(*wheel, angleForSlot(slot), kSpinSeconds, fz::RotateMode::Beyond360)
            .ease(fz::Ease::InOutCubic)
            .onComplete([self, slot] {
                if (DialogLottery* dialog = self.get()) dialog->onSpinComplete(slot);
            });
    SoundManager::Instance().playSound(SoundManager::Sound::freeprize);
}

void DialogLottery::onRewardVideoComplete() {
    // Closed copies stay in the scene and still hear the event, and the result dialogs'
    // lottery buttons publish it too: only the open wheel on top spins.
    DialogController* dialogs = DialogController::instance.get();
    if (!showCalled || isClosed() || !dialogs || dialogs->current.get() != this) return;
    onSpin();
}

void DialogLottery::onSpinComplete(int slot) {
    spinning_ = false;
    if (slot < 0 || slot >= kSlots) return;
    auto at = static_cast<size_t>(slot);
    const std::string& value = values[at];
    switch (types[at]) {
        case MAN: {
            PrefManager::unlockMan(value);
            DialogManUnlock::unlockManID = value;
            fz::setActive(btnLater, true);
            if (DialogController* dialogs = DialogController::instance.get()) {
                dialogs->ShowDialog(dialogs->GetDialog(DialogType::manUnlock),
                                    DialogShow::OVER_CURRENT);
            }
            break;
        }
        case COIN_ADD: {
            int amount = amountOf(value, slot);
            fz::setActive(btnLater, true);
            if (amount >= kTripleFrom && PrefManager::getLotteryCount() != 1) {
                DialogLotteryTripple::open(amount);
            } else {
                showPrize(COIN_ADD, amount);
                Coins::updateCoin(amount, "Lottery");
            }
            break;
        }
        case HINT_ADD: {
            int amount = amountOf(value, slot);
            showPrize(HINT_ADD, amount);
            Hint::updateHint(amount, "Lottery");
            fz::setActive(btnLater, true);
            break;
        }
        default:
            fz::logError("lottery: slot {} has the unknown prize type {}", slot, types[at]);
            fz::setActive(btnLater, true);
            break;
    }
}

void DialogLottery::showPrize(int32_t type, int amount) {
    fz::GameObject* shown = prize.get();
    if (!shown) return;
    fz::setActive(prizeCoin, type == COIN_ADD);
    fz::setActive(prizeHint, type == HINT_ADD);
    TextExtension::SetLocalizedText(prizeTxt.get(), "+" + std::to_string(amount));
    shown->setActive(true);
    shown->transform().setLocalScale({0.0f, 0.0f});
    fz::Tween::scale(*shown, 1.0f, kPrizePopSeconds).ease(fz::Ease::OutBack);
}

namespace {

constexpr const char* kButtonType = "DialogLotteryButton";

const fz::ComponentRegistration<DialogLottery> registration("DialogLottery", [](auto& type) {
    Dialog::addFields(type);
    type.field("btnLater", &DialogLottery::btnLater)
        .field("btnSpin", &DialogLottery::btnSpin)
        .field("btnSpin1", &DialogLottery::btnSpin1)
        .field("lottery", &DialogLottery::lottery)
        .field("skin", &DialogLottery::skin)
        .field("skinObj", &DialogLottery::skinObj)
        .field("replaceObj", &DialogLottery::replaceObj)
        .field("prize", &DialogLottery::prize)
        .field("prizeCoin", &DialogLottery::prizeCoin)
        .field("prizeHint", &DialogLottery::prizeHint)
        .field("prizeTxt", &DialogLottery::prizeTxt);
});

const fz::ComponentRegistration<DialogLottery::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogLottery::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
