#include "game/rewards/DialogDailyReward.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstantiate.h"
#include "game/characters/ManConfig.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/TimeUtil.h"
#include "game/hints/Hint.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/DialogLottery.h"
#include "game/rewards/TimeGold.h"
#include "game/ui/DialogController.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "game/ui/home/Coins.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

constexpr double kSecondsPerHour = 3600.0;
constexpr double kRoundingSeconds = 0.001;

// The day's amount; 0 (logged) for a value that is no whole number.
int amountOf(const std::string& value, int day) {
    int amount = 0;
    // from_chars stops without an error at the first character that does not fit, so the end is
    // checked too: "50x" parses as 50 but is rejected. An empty value fails with an error.
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    if (error != std::errc{} || end != value.data() + value.size()) {
        fz::logError("daily reward: day {} has no amount ('{}')", day + 1, value);
        return 0;
    }
    return amount;
}

}  // namespace

int DialogDailyReward::today() {
    int c = PrefManager::getDailyRewardClaimCount();
    // A stored count outside the cycle (never written by the game) starts it over.
    return c >= 0 && c < kDays ? c : 0;
}

// Due by hours elapsed since the stored claim time, not by a change of calendar day.
bool DialogDailyReward::isShouldShow() {
    // A clock set back before the last claim reads a negative interval: not due.
    return TimeUtil::GetCurrentTimeInHours() - PrefManager::getLastDailyRewardClaim() >=
           kIntervalHours;
}

int DialogDailyReward::secondsUntilDue() {
    if (isShouldShow()) return 0;
    double left = (PrefManager::getLastDailyRewardClaim() + kIntervalHours -
                   TimeUtil::GetCurrentTimeInHours()) *
                  kSecondsPerHour;
    // Rounded up, so that 00:00:00 shows only once the claim is due; clocks in hours carry
    // rounding far below a millisecond, which does not make a second.
    return static_cast<int>(
        std::clamp(std::ceil(left - kRoundingSeconds), 1.0, kIntervalHours * kSecondsPerHour));
}

DailyRewardItem::Look DialogDailyReward::dayLook(int index) {
    int next = today();
    bool due = isShouldShow();
    // Day 16 was claimed last: until day 1 is due, the whole cycle shows claimed.
    if (!due && next == 0 && PrefManager::getLastDailyRewardClaim() > 0.0) {
        return DailyRewardItem::Look::claimed;
    }
    if (index < next) return DailyRewardItem::Look::claimed;
    if (index == next && due) return DailyRewardItem::Look::claimable;
    return DailyRewardItem::Look::later;
}

std::span<const DialogDailyReward::Button::Entry> DialogDailyReward::buttonHandlers() {
    // Static, so the span returned stays valid after the call.
    static const std::array<Button::Entry, 1> handlers{{{"onClaim", &DialogDailyReward::onClaim}}};
    return handlers;
}

void DialogDailyReward::awake() {
    Dialog::awake();
    MessageManager::instance().Subscribe(Event::ADS_DAILY_REWARD, this,
                                         &DialogDailyReward::onRewardVideoComplete);
}

void DialogDailyReward::onDestroy() {
    // Mirrors the subscription in awake; without it the manager would be left with a subscription
    // for a destroyed dialog.
    MessageManager::instance().Unsubscribe(Event::ADS_DAILY_REWARD, this,
                                           &DialogDailyReward::onRewardVideoComplete);
}

void DialogDailyReward::start() {
    Dialog::start();
    init();
}

void DialogDailyReward::update() {
    Dialog::update();
    if (!waiting_ || claimed_) return;
    // From the device clock, like the claim itself: the dialog turns claimable exactly when a
    // claim would pay.
    int left = secondsUntilDue();
    if (left == 0) {
        becomeDue();
    } else if (left != shownSecondsLeft_) {
        showTimeLeft();
    }
}

void DialogDailyReward::init() {
    std::vector<ManStyleManager::ConfigPtr> dailies =
        ManStyleManager::instance().getMansByType(ManConfig::TYPE_DAILY);
    size_t next = 0;
    for (int i = 0; i < kDays; ++i) {
        if (types[static_cast<size_t>(i)] != MAN) continue;
        if (next < dailies.size() && dailies[next]) {
            values[static_cast<size_t>(i)] = dailies[next++]->manID;
        } else {
            fz::logError(
                "daily reward: day {} is a character day, but the catalog has no "
                "daily character left for it",
                i + 1);
            values[static_cast<size_t>(i)].clear();
        }
    }

    waiting_ = !isShouldShow();
    if (waiting_) {
        showTimeLeft();
    } else {
        showClaimButtons();
    }

    fz::GameObject* cells = group.get();
    if (!cells) return;
    for (int i = 0; i < kDays; ++i) {
        auto type = static_cast<size_t>(types[static_cast<size_t>(i)]);
        if (type >= rewardTemplates.size() || rewardTemplates[type].empty()) {
            fz::logError("{}: no day cell template for reward type {}", gameObject().name(), type);
            continue;
        }
        fz::GameObject* cell = fz::instantiateUi(rewardTemplates[type].path, cells->transform());
        auto* item = cell ? cell->getComponent<DailyRewardItem>() : nullptr;
        if (!item) continue;
        item->index = i;
        item->value = values[static_cast<size_t>(i)];
    }
}

void DialogDailyReward::showClaimButtons() {
    int32_t kind = types[static_cast<size_t>(today())];
    // Character and lottery days have no video offer.
    bool plainOnly = kind == MAN || kind == LOTTERY;
    fz::setActive(nextClaim, false);
    fz::setActive(btn1, !plainOnly);
    fz::setActive(btn2, plainOnly);
}

void DialogDailyReward::showTimeLeft() {
    // No button at all: a claim by video now would be a video watched for nothing.
    fz::setActive(btn1, false);
    fz::setActive(btn2, false);
    fz::setActive(nextClaim, true);
    shownSecondsLeft_ = secondsUntilDue();
    TextExtension::SetLocalizedText(
        nextClaimTxt.get(), LocalizationManager::instance().getLocalizeStringFormat(
                                "daily_reward_next", TimeGold::timeLeftText(shownSecondsLeft_)));
}

void DialogDailyReward::becomeDue() {
    waiting_ = false;
    fz::logInfo("daily reward: day {} is due", today() + 1);
    showClaimButtons();
    if (fz::GameObject* cells = group.get()) {
        for (auto* cell : cells->getComponentsInChildren<DailyRewardItem>(true)) {
            cell->showLook(dayLook(cell->index));
        }
    }
}

void DialogDailyReward::setButtonsInteractable(bool interactable) {
    for (fz::Button* button : {claim1.get(), claim2.get(), video.get()}) {
        if (button) button->setInteractable(interactable);
    }
}

void DialogDailyReward::onClaim() {
    // One claim per opening, and none while the reward is not due (a second dialog, or one
    // left open across a claim elsewhere, pays nothing).
    setButtonsInteractable(false);
    if (claimed_ || isClosed()) return;
    // Set before anything is paid, so a video event that arrives while the dialog waits to close
    // is turned away by onRewardVideoComplete.
    claimed_ = true;
    if (!isShouldShow()) {
        fz::logInfo("daily reward: not due yet, nothing claimed");
        Close();
        return;
    }

    // Taken once, before the count is raised below; after that today() would name the next day,
    // while the cell to mark is the one just claimed.
    int c = today();
    auto day = static_cast<size_t>(c);
    const std::string& value = values[day];
    DialogController* dialogs = DialogController::instance.get();
    switch (types[day]) {
        case MAN:
            if (!value.empty()) {
                PrefManager::unlockMan(value);
                // The id travels in a static field, so it is set before replaceWith gets and shows
                // the dialog.
                DialogManUnlock::unlockManID = value;
            }
            // A null controller makes replaceWith skip the lookup and just close this dialog.
            replaceWith(value.empty() ? nullptr : dialogs, DialogType::manUnlock, "");
            break;
        case LOTTERY:
            replaceWith(dialogs, DialogType::lottery, DialogLottery::kFromDailyReward);
            break;
        case COIN_ADD:
        case HINT_ADD: {
            // A value of "20" pays 20 from a claim button and 20 times kVideoFactor after a video.
            // An unreadable value pays 0, and the day still counts as claimed.
            int amount = amountOf(value, c) * (doubled ? kVideoFactor : 1);
            if (types[day] == COIN_ADD) {
                Coins::updateCoin(amount, "dailyReward");
            } else {
                Hint::updateHint(amount, "dailyReward");
            }
            // The timer keeps a Ref rather than a plain pointer, so a dialog destroyed during the
            // delay is found missing and not touched.
            fz::Ref<DialogDailyReward> self(this);
            // Real time, so the dialog closes even while the game's time scale is 0.
            fz::Timer::delay(kCloseDelay,
                             [self] {
                                 if (DialogDailyReward* dialog = self.get()) dialog->Close();
                             },
                             {.useRealTime = true, .owner = this});
            break;
        }
        default:
            fz::logError("daily reward: day {} has the unknown reward type {}", c + 1, types[day]);
            Close();
            break;
    }
    // Every due claim gets here, even one with an unknown type, so a day that cannot be paid does
    // not hold up the cycle. On the last day c + 1 is kDays, which today() reads as 0, and the
    // cycle begins again.
    PrefManager::setDailyRewardClaimCount(c + 1);
    PrefManager::setLastDailyRewardClaim();
    // The claimed day shows as claimed for the moment the dialog stays.
    if (fz::GameObject* cells = group.get()) {
        for (auto* cell : cells->getComponentsInChildren<DailyRewardItem>(true)) {
            // Matched by index and not by place in the list, since a day without a template has no
            // cell.
            if (cell->index == c) cell->showClaimed();
        }
    }
}

void DialogDailyReward::replaceWith(DialogController* dialogs, DialogType type,
                                    std::string_view opener) {
    Dialog* next = dialogs ? dialogs->GetDialog(type, opener) : nullptr;
    if (next) {
        dialogs->ShowDialog(next, DialogShow::REPLACE_CURRENT);
    } else {
        // Nothing to hand over to: the claimed dialog goes rather than stay dead.
        Close();
    }
}

void DialogDailyReward::onRewardVideoComplete() {
    // Closed copies stay in the scene and still hear the event; only the open one claims.
    if (!showCalled || isClosed() || claimed_) return;
    // Set before onClaim, which reads it when it works out the amount. The due check there still
    // applies, so a video that ends while no reward is due pays nothing.
    doubled = true;
    onClaim();
}

namespace {

// One constant for both uses below, so the registered name and the name given to addFields stay
// the same.
constexpr const char* kButtonType = "DialogDailyRewardButton";

const fz::ComponentRegistration<DialogDailyReward> registration(
    "DialogDailyReward", [](auto& type) {
        Dialog::addFields(type);
        type.field("btn1", &DialogDailyReward::btn1)
            .field("btn2", &DialogDailyReward::btn2)
            .field("claim1", &DialogDailyReward::claim1)
            .field("claim2", &DialogDailyReward::claim2)
            .field("video", &DialogDailyReward::video)
            .field("group", &DialogDailyReward::group)
            .field("nextClaim", &DialogDailyReward::nextClaim)
            .field("nextClaimTxt", &DialogDailyReward::nextClaimTxt)
            .field("rewardTemplates", &DialogDailyReward::rewardTemplates);
    });

const fz::ComponentRegistration<DialogDailyReward::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogDailyReward::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
