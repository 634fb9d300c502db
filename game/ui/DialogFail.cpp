/*
 * Fills the fail dialog once at start, then reacts to its buttons and to the ADS_LOTTERY message.
 * Two paths lead to the lottery: onVideoClick opens it at once when ResultLottery::press returns
 * true, and onLotteryVideoWatched opens it when the message comes while this dialog is on top.
 * Both end in onRewardVideoComplete, which lays the lottery over this dialog. The subscription
 * made in awake is taken back in onDestroy.
 */
#include "game/ui/DialogFail.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/levels/ButtonBase.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/DialogController.h"
#include "game/ui/ResultLottery.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
}

std::span<const DialogFail::Button::Entry> DialogFail::buttonHandlers() {
    // Static, because the returned span only points at the array, which must outlive the call.
    static const std::array<Button::Entry, 4> handlers{{
        {"onReplay", &DialogFail::onReplay},
        {"onLevel", &DialogFail::onLevel},
        {"onHome", &DialogFail::onHome},
        {"onVideoClick", &DialogFail::onVideoClick},
    }};
    return handlers;
}

void DialogFail::awake() {
    Dialog::awake();
    if (SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance.get()) {
        // onDestroy does not take this callback out of the cover's list, so it may run after the
        // dialog has gone. It therefore holds a Ref, which is then null, and not the bare this.
        fz::Ref<DialogFail> self(this);
        cover->actionBeforeLoadScene.push_back([self] {
            if (DialogFail* dialog = self.get()) dialog->Close();
        });
    }
    MessageManager::instance().Subscribe(Event::ADS_LOTTERY, this,
                                         &DialogFail::onLotteryVideoWatched);
}

void DialogFail::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::ADS_LOTTERY, this,
                                           &DialogFail::onLotteryVideoWatched);
}

void DialogFail::start() {
    Dialog::start();
    std::string levelName = LevelManager::getLevelName();
    TextExtension::SetLocalizedText(
        title.get(),
        LocalizationManager::instance().getLocalizeStringFormat("LEVEL_dialog_title", levelName));
    TextExtension::SetLocalizedText(
        starCountTxt.get(),
        fmt::format("{}/{}", LevelManager::totalStarGeted(), LevelManager::totalStars()));
    ResultLottery::showCost(adIcon.get(), btnVideo.get());
    bool lottery = DialogController::canShowNow(DialogType::lottery);
    // Comes after showCost, which is also given btnVideo, so that the hiding has the last word in
    // a scene without a lottery template.
    if (!lottery && btnVideo) btnVideo->gameObject().setActive(false);
    // The stored flag is shared with DialogWin, whose reveal sets it too, so whichever runs first
    // uses up the one showing. Without a lottery here the flag stays as it was, and the hand can
    // still come later.
    if (lottery && !PrefManager::isWinHandShowed()) {
        fz::logInfo("win hand shown");
        if (fz::GameObject* pointer = hand.get()) pointer->setActive(true);
        PrefManager::setWinHandShowed();
    }
    SoundManager::Instance().playSound(SoundManager::Sound::fail);
}

void DialogFail::onReplay() {
    LevelManager::playGame();
}

// Does not close the dialog itself; that is left to the callback awake gave the cover.
void DialogFail::onLevel() {
    SceneAnimCoverManager::request("Level");
}

void DialogFail::onHome() {
    SceneAnimCoverManager::request("Home");
}

void DialogFail::onVideoClick() {
    if (!DialogController::canShowNow(DialogType::lottery)) return;
    if (ResultLottery::press(adIcon.get(), hand.get(), btnVideo.get())) {
        onRewardVideoComplete("Fail");
    }
}

void DialogFail::onRewardVideoComplete(std::string_view from) {
    if (from != "Fail") return;
    if (DialogController* dialogs = DialogController::instance.get()) {
        dialogs->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "");
    }
}

void DialogFail::onLotteryVideoWatched() {
    // The video of this dialog's lottery button; the lottery's own spin video also publishes
    // ADS_LOTTERY, but then the lottery is on top.
    DialogController* dialogs = DialogController::instance.get();
    if (dialogs && dialogs->current.get() == this) onRewardVideoComplete("Fail");
}

namespace {

constexpr const char* kButtonType = "DialogFailButton";

const fz::ComponentRegistration<DialogFail> registration("DialogFail", [](auto& type) {
    Dialog::addFields(type);
    type.field("title", &DialogFail::title)
        .field("starCountTxt", &DialogFail::starCountTxt)
        .field("adIcon", &DialogFail::adIcon)
        .field("btnVideo", &DialogFail::btnVideo)
        .field("hand", &DialogFail::hand);
});

const fz::ComponentRegistration<DialogFail::Button> buttonRegistration(kButtonType, [](auto& type) {
    DialogFail::Button::addFields(type, kButtonType);
});

}  // namespace

}  // namespace fizzle
