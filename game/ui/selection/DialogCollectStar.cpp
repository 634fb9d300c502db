/*
 * Shows the stars of the finished attempt and hands over to the win dialog once. The skip button,
 * the back key and the watched video all end in onSkip, where skipped_ lets only the first call
 * through. The video path raises LevelAttempt::starCount to three before it calls onSkip, so the
 * raised count is in place when the win dialog opens.
 */
#include "game/ui/selection/DialogCollectStar.h"

#include <array>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/LevelAttempt.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
constexpr int kFullStars = 3;
}  // namespace

std::span<const DialogCollectStar::Button::Entry> DialogCollectStar::buttonHandlers() {
    static const std::array<Button::Entry, 1> handlers{{{"onSkip", &DialogCollectStar::onSkip}}};
    return handlers;
}

void DialogCollectStar::awake() {
    Dialog::awake();
    MessageManager::instance().Subscribe(Event::ADS_COLLECT_STARS, this,
                                         &DialogCollectStar::onRewardVideoComplete);
}

void DialogCollectStar::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::ADS_COLLECT_STARS, this,
                                           &DialogCollectStar::onRewardVideoComplete);
}

void DialogCollectStar::start() {
    Dialog::start();
    for (size_t i = 0; i < stars.size(); ++i) {
        if (fz::GameObject* star = stars[i].get()) {
            // A count of 2 shows the stars at indexes 0 and 1 and hides the one at 2.
            star->setActive(static_cast<int>(i) < LevelAttempt::starCount);
        }
    }
}

void DialogCollectStar::onSkip() {
    if (skipped_) return;
    // Set before Close, so that a call arriving while the dialog closes is turned away too.
    skipped_ = true;
    Close();
    fz::logInfo("On Skip called");
    // Real time: this dialog held the game still and the next one does too. Owned by this
    // (closed, inactive) dialog, so a scene left meanwhile drops it.
    fz::Timer::delay(kWinDelay,
                     [] {
                         // Looked up when the timer fires, so no pointer has to stay valid through
                         // the delay.
                         if (DialogController* dialogs = DialogController::instance.get()) {
                             dialogs->ShowDialog(DialogType::win, DialogShow::REPLACE_CURRENT);
                         }
                     },
                     {.useRealTime = true, .owner = this});
}

void DialogCollectStar::OnBackPressed() {
    // The base class's handling is not called, as onSkip closes the dialog itself.
    onSkip();
}

void DialogCollectStar::onRewardVideoComplete() {
    // After a skip the win dialog is already on its way, so a video that ends late must not change
    // the count under it.
    if (skipped_) return;
    PrefManager::setCollectStarShowCount(kFullStars);
    LevelAttempt::starCount = kFullStars;
    onSkip();
}

namespace {

constexpr const char* kButtonType = "DialogCollectStarButton";

const fz::ComponentRegistration<DialogCollectStar> registration(
    "DialogCollectStar", [](auto& type) {
        Dialog::addFields(type);
        type.field("stars", &DialogCollectStar::stars);
    });

// The button is a component type of its own, so it needs a registration and a name apart from the
// dialog's.
const fz::ComponentRegistration<DialogCollectStar::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogCollectStar::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
