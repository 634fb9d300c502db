#include "game/ui/home/HomeController.h"

#include <array>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/home/ResourceNotice.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

void open(DialogType type, std::string_view from) {
    // Without a dialog controller the request is dropped silently.
    if (DialogController* dialogs = DialogController::instance.get())
        dialogs->ShowDialog(type, DialogShow::OVER_CURRENT, from);
}

}  // namespace

std::span<const HomeController::Button::Entry> HomeController::buttonHandlers() {
    // Static, because the returned span only points at the array: a local one would be gone by the
    // time the caller reads it.
    static const std::array<Button::Entry, 3> handlers{{
        {"onPlay", &HomeController::onPlay},
        {"onLevel", &HomeController::onLevel},
        {"onCoinClick", &HomeController::onCoinClick},
    }};
    return handlers;
}

void HomeController::awake() {
    BaseController::awake();
    fz::logInfo("Section index {}", PrefManager::getLastSectionUnlocked());
    MessageManager::instance().Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                         &HomeController::onRewardVideoComplete);
}

void HomeController::onDestroy() {
    MessageManager::instance().Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this,
                                           &HomeController::onRewardVideoComplete);
}

void HomeController::start() {
    // The first home visit starts the character promotion's clock; later ones keep it.
    PrefManager::setManPromoteBeginTime();
    // A scene or catalog found damaged on the way here, or the saved progress; the daily
    // reward waits for a visit that does not bury that message.
    bool noticeShown = ResourceNotice::showOnHome();
    if (!noticeShown && isDailyRewardDue && isDailyRewardDue() &&
        DialogController::canShowNow(DialogType::dailyReward)) {
        fz::Timer::delay(kDailyRewardDelay,
                         [] {
                             if (!ResourceNotice::isShowing()) open(DialogType::dailyReward, "");
                         },
                         {.useRealTime = true, .owner = this});
    }
    if (PrefManager::getManPromoteShowCount() > 0 && ManStyleManager::isHaveManPromote()) {
        if (fz::GameObject* button = promoteMan.get()) button->setActive(true);
    }
}

void HomeController::onPlay() {
    // Without a catalog there is no level to go to: say so rather than do nothing.
    if (LevelManager::getSectionCount() == 0) {
        ResourceNotice::raise(ResourceNotice::kCatalogKey);
        return;
    }
    LevelManager::continueGamePlay();
}

void HomeController::onLevel() {
    SceneAnimCoverManager::request("Section");
}

void HomeController::onCoinClick() {
    open(DialogType::shop, "click");
}

void HomeController::onRewardVideoComplete() {
    if (fz::GameObject* button = promoteMan.get()) button->setActive(false);
}

namespace {

// Shared by the registration and addFields below, so that both get the same name.
constexpr const char* kButtonType = "HomeControllerButton";

const fz::ComponentRegistration<HomeController> registration("HomeController", [](auto& type) {
    BaseController::addFields(type);
    type.field("promoteMan", &HomeController::promoteMan).field("shop", &HomeController::shop);
});

const fz::ComponentRegistration<HomeController::Button> buttonRegistration(
    kButtonType, [](auto& type) { HomeController::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
