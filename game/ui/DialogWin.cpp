#include "game/ui/DialogWin.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <random>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/RemoteConfig.h"
#include "game/core/SoundManager.h"
#include "game/levels/ButtonBase.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/ButtonShake.h"
#include "game/ui/CounterEffects.h"
#include "game/ui/DialogController.h"
#include "game/ui/LevelAttempt.h"
#include "game/ui/ResultLottery.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

// Fixed seed: a headless run repeats itself.
std::mt19937& effectRandom() {
    static std::mt19937 generator(7);
    return generator;
}

// Activates the object at scale 0, ready to pop in; a button whose dialog this scene cannot
// open (opens) stays hidden.
fz::GameObject* appear(const fz::Ref<fz::GameObject>& object,
                       std::optional<DialogType> opens = std::nullopt) {
    fz::GameObject* o = object.get();
    // The null returned here ends up as an empty Ref in the arrays of reveal, where popAll skips
    // it. The waits around it keep their length, so a missing button does not shift the rest of
    // the sequence.
    if (!o || (opens && !DialogController::canShowNow(*opens))) return nullptr;
    o->setActive(true);
    o->transform().setLocalScale({0.0f, 0.0f});
    return o;
}

void loadScene(const char* scene) {
    SceneAnimCoverManager::request(scene);
}

}  // namespace

std::span<const DialogWin::Button::Entry> DialogWin::buttonHandlers() {
    // Static, because the caller gets only a span over the array.
    static const std::array<Button::Entry, 5> handlers{{
        {"onNext", &DialogWin::onNext},
        {"onRetry", &DialogWin::onRetry},
        {"onLevel", &DialogWin::onLevel},
        {"onHome", &DialogWin::onHome},
        {"onVideoClick", &DialogWin::onVideoClick},
    }};
    return handlers;
}

void DialogWin::awake() {
    Dialog::awake();
    // Counted here, before reveal reads it to decide on the interstitial, so the game just won is
    // already included.
    ++PrefManager::gameCount;
    if (SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance.get()) {
        // The callback may still be in the cover's list after this dialog is destroyed; the Ref is
        // then null and nothing is closed.
        fz::Ref<DialogWin> self(this);
        cover->actionBeforeLoadScene.push_back([self] {
            if (DialogWin* dialog = self.get()) dialog->Close();
        });
    }
    MessageManager& bus = MessageManager::instance();
    bus.Subscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &DialogWin::onPromoteManCoinUnlock);
    bus.Subscribe(Event::ADS_LOTTERY, this, &DialogWin::onLotteryVideoWatched);
}

void DialogWin::onDestroy() {
    MessageManager& bus = MessageManager::instance();
    bus.Unsubscribe(Event::MAN_PROMOTE_COIN_UNLOCK, this, &DialogWin::onPromoteManCoinUnlock);
    bus.Unsubscribe(Event::ADS_LOTTERY, this, &DialogWin::onLotteryVideoWatched);
}

void DialogWin::start() {
    Dialog::start();
    fz::logInfo("dialog win debug called");
    chooseManEffect();
    // Runs before reveal starts, because it may raise the promote show count, which reveal reads
    // later to choose between promoteBtn and manBtn.
    showPromoteMan();
    fz::startCoroutine(*this, reveal());
    SoundManager::Instance().playSound(SoundManager::Sound::win);
}

// Turns on one effect and turns the others off. The last entry belongs to the promoted man and is
// left out of the draw until he is unlocked: with 4 effects and him locked, count is 3, the draw
// gives 0 to 2, and index 3 stays off. When count falls to 0 or below there is no draw, since the
// distribution needs a valid range, and index 0 is used.
void DialogWin::chooseManEffect() {
    int count = static_cast<int>(manEffects.size());
    if (!PrefManager::isPromoteManUnlocked()) --count;
    int chosen = 0;
    if (count > 0) chosen = std::uniform_int_distribution<int>(0, count - 1)(effectRandom());
    for (size_t i = 0; i < manEffects.size(); ++i) {
        fz::setActive(manEffects[i], static_cast<int>(i) == chosen);
    }
}

// Offers go strictly in list order: entry i is shown only at its own level and only when exactly i
// offers have been shown before. With offers {5, 12} and none shown, level 5 opens the first and
// raises the count to 1, after which only level 12 matches. Level 12 with a count of 0 opens
// nothing. An unset isHaveManPromote counts as no promotion.
bool DialogWin::showPromoteMan() {
    if (!isHaveManPromote || !isHaveManPromote()) return false;
    // Makes a level number that runs across sections: with 20 levels before this section and
    // levelIndex 3, it is 23.
    int level = LevelManager::getLevelCountBeforeSection(LevelManager::sectionIndex) +
                LevelManager::levelIndex;
    const std::vector<int>& offers = RemoteConfig::Instance().promote_man_level;
    for (size_t i = 0; i < offers.size(); ++i) {
        int shown = PrefManager::getManPromoteShowCount();
        if (offers[i] != level || static_cast<int>(i) != shown) continue;
        PrefManager::setManPromoteShowCount(shown + 1);
        if (DialogController* dialogs = DialogController::instance.get()) {
            dialogs->ShowDialog(DialogType::limitedSkin, DialogShow::OVER_CURRENT, "Auto");
        }
        return true;
    }
    return false;
}

// Moves the section's unlock mark on by one when the level played was the furthest. With the mark
// at 3, passing level 3 sets it to 4 and adds one pass; playing level 3 again finds 4 > 3 and
// changes nothing, so a replay is not counted twice.
void DialogWin::bookLevel() {
    int section = LevelManager::sectionIndex;
    int level = LevelManager::levelIndex;
    // Only the furthest unlocked level of the section counts as a new pass.
    if (PrefManager::getUnlockLevel(section) > level) return;
    PrefManager::setUnlockLevel(section, level + 1);
    // Held at the int range: a hand-edited store may already hold the largest count.
    PrefManager::setLevelPassed(addWithinIntRange(PrefManager::getLevelPassed(), 1));
    // Published after both values are stored, so that a subscriber reading PrefManager sees the
    // new ones.
    MessageManager::instance().Publish(Event::NEW_LEVEL_PASSED);
}

void DialogWin::bookStars() {
    int section = LevelManager::sectionIndex;
    int level = LevelManager::levelIndex;
    // Only a better result is stored: 3 stars replace 2, while an equal or lower count neither
    // overwrites the record nor sends the message.
    if (LevelAttempt::starCount <= PrefManager::getStar(section, level)) return;
    PrefManager::setStar(section, level, LevelAttempt::starCount);
    MessageManager::instance().Publish(Event::STARS_UPDATE, section);
}

void DialogWin::showInterstitialAd() {
    if (showInterstitial) {
        showInterstitial();
    } else {
        fz::logInfo("no ad wrapper wired; the level-complete interstitial is skipped");
    }
}

// Starts the scaling and does not wait for it; reveal awaits the same duration after each call,
// and a new step must do so too. Empty refs are skipped.
void DialogWin::popAll(std::span<const fz::Ref<fz::GameObject>> objects, float scale,
                       float duration) {
    for (const auto& object : objects) {
        if (fz::GameObject* o = object.get()) fz::Tween::scale(*o, scale, duration);
    }
}

fz::Routine DialogWin::reveal() {
    std::string levelName = LevelManager::getLevelName();
    TextExtension::SetLocalizedText(
        title.get(),
        LocalizationManager::instance().getLocalizeStringFormat("LEVEL_dialog_title", levelName));
    ResultLottery::showCost(adIcon.get(), btnVideo.get());
    {
        // The pass, the unlock and the stars land together, or are kept together for later.
        PrefManager::Transaction booking;
        bookLevel();
        bookStars();
    }
    for (auto* object :
         {&timeGold, &videoBtn, &retryBtn, &nextBtn, &levelBtn, &manBtn, &promoteBtn}) {
        fz::setActive(*object, false);
    }
    TextExtension::SetLocalizedText(
        starCountTxt.get(),
        fmt::format("{}/{}", LevelManager::totalStarGeted(), LevelManager::totalStars()));

    for (int i = 0; i < LevelAttempt::starCount; ++i) {
        fz::logInfo("Game count is {}", PrefManager::gameCount);
        if ((PrefManager::gameCount + 1) % kInterstitialCycle == 0) {
            showInterstitialAd();
            PrefManager::gameCount = 0;
        }
        // A template with fewer stars than earned is a template fault: the buttons still come.
        if (static_cast<size_t>(i) >= stars.size() || !stars[static_cast<size_t>(i)]) {
            fz::logError("{}: no star {} to reveal", gameObject().name(), i);
            break;
        }
        SoundManager::Instance().playSound(SoundManager::Sound::star);
        std::array<fz::Ref<fz::GameObject>, 1> star{appear(stars[static_cast<size_t>(i)])};
        popAll(star, kStarPopScale, kStarPopTime);
        co_await fz::WaitForSecondsRealtime{kStarPopTime};
        popAll(star, 1.0f, kStarSettleTime);
        co_await fz::WaitForSecondsRealtime{kStarSettleTime};
    }
    co_await fz::WaitForSecondsRealtime{kAfterStarsWait};

    std::array<fz::Ref<fz::GameObject>, 1> lottery{appear(videoBtn, DialogType::lottery)};
    popAll(lottery, 1.0f, kLotteryPopTime);
    co_await fz::WaitForSecondsRealtime{kLotteryPopTime};
    // The win dialog shows no hand; marking it keeps the fail dialog from showing its own.
    if (!PrefManager::isWinHandShowed()) PrefManager::setWinHandShowed();
    shakeRewardBtn();
    co_await fz::WaitForSecondsRealtime{kAfterShakeWait};

    bool promoted =
        PrefManager::getManPromoteShowCount() >= 1 && isHaveManPromote && isHaveManPromote();
    std::array<fz::Ref<fz::GameObject>, 2> side{promoted
                                                    ? appear(promoteBtn, DialogType::limitedSkin)
                                                    : appear(manBtn, DialogType::charactor),
                                                appear(timeGold)};
    popAll(side, kButtonPopScale, kButtonPopTime);
    co_await fz::WaitForSecondsRealtime{kButtonPopTime};
    popAll(side, 1.0f, kButtonSettleTime);
    co_await fz::WaitForSecondsRealtime{kButtonSettleTime};
    co_await fz::WaitForSecondsRealtime{kBeforeLevelButtonsWait};

    std::array<fz::Ref<fz::GameObject>, 3> level{appear(nextBtn), appear(retryBtn),
                                                 appear(levelBtn)};
    popAll(level, kButtonPopScale, kButtonPopTime);
    co_await fz::WaitForSecondsRealtime{kButtonPopTime};
    popAll(level, 1.0f, kButtonSettleTime);
    co_await fz::WaitForSecondsRealtime{kButtonSettleTime};
    revealFinished_ = true;
}

void DialogWin::shakeRewardBtn() {
    if (fz::GameObject* lottery = videoBtn.get()) ButtonShake::shake(*lottery, *this);
}

void DialogWin::onNext() {
    LevelManager::playNext();
}

void DialogWin::onRetry() {
    LevelManager::playGame();
}

void DialogWin::onLevel() {
    loadScene("Level");
}

void DialogWin::onHome() {
    loadScene("Home");
}

void DialogWin::onVideoClick() {
    // Nothing is stored for a lottery this scene cannot open.
    if (!DialogController::canShowNow(DialogType::lottery)) return;
    // True means the lottery can open at once. Otherwise nothing opens from this click, and the
    // ADS_LOTTERY message is the other way in.
    if (ResultLottery::press(adIcon.get(), hand.get(), btnVideo.get()))
        onRewardVideoComplete("Win");
}

// "Win" opens the lottery over this dialog, and "Promote_manUI" has the same effect as the coin
// unlock message. Any other source is ignored.
void DialogWin::onRewardVideoComplete(std::string_view from) {
    if (from == "Win") {
        if (DialogController* dialogs = DialogController::instance.get()) {
            dialogs->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "");
        }
    } else if (from == "Promote_manUI") {
        onPromoteManCoinUnlock();
    }
}

void DialogWin::onLotteryVideoWatched() {
    // The video this dialog's lottery button played; the lottery's own spin video also
    // publishes ADS_LOTTERY, but then the lottery is on top.
    DialogController* dialogs = DialogController::instance.get();
    if (dialogs && dialogs->current.get() == this) onRewardVideoComplete("Win");
}

// Swaps the promotion button for the ordinary one once the man is unlocked. It uses setActive and
// not appear, so manBtn comes without the start at scale 0 and needs no pop afterwards.
void DialogWin::onPromoteManCoinUnlock() {
    fz::setActive(promoteBtn, false);
    fz::setActive(manBtn, DialogController::canShowNow(DialogType::charactor));
}

namespace {

constexpr const char* kButtonType = "DialogWinButton";

// isHaveManPromote and showInterstitial are not among the fields, so a template cannot supply
// them; code has to set them, and both are tested before they are called.
const fz::ComponentRegistration<DialogWin> registration("DialogWin", [](auto& type) {
    Dialog::addFields(type);
    type.field("title", &DialogWin::title)
        .field("starCountTxt", &DialogWin::starCountTxt)
        .field("stars", &DialogWin::stars)
        .field("videoBtn", &DialogWin::videoBtn)
        .field("adIcon", &DialogWin::adIcon)
        .field("btnVideo", &DialogWin::btnVideo)
        .field("hand", &DialogWin::hand)
        .field("timeGold", &DialogWin::timeGold)
        .field("manBtn", &DialogWin::manBtn)
        .field("promoteBtn", &DialogWin::promoteBtn)
        .field("retryBtn", &DialogWin::retryBtn)
        .field("nextBtn", &DialogWin::nextBtn)
        .field("levelBtn", &DialogWin::levelBtn)
        .field("manEffects", &DialogWin::manEffects);
});

const fz::ComponentRegistration<DialogWin::Button> buttonRegistration(kButtonType, [](auto& type) {
    DialogWin::Button::addFields(type, kButtonType);
});

}  // namespace

}  // namespace fizzle
