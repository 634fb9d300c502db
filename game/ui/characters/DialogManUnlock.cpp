/*
 * Announces a newly unlocked character and, if its opener supplied one, presents the next
 * character to earn. Openers set unlockManID, and for the next character also unlockFrom and
 * nextMan, before the dialog starts, because start reads them. start dresses the figure and sizes
 * the panel; setNextManValue then hides the buttons and, after a delay, runs the level or video
 * routine, both of which feed revealNext. buttonsShown_ keeps isSettled false until that sequence
 * brings the buttons back.
 */
#include "game/ui/characters/DialogManUnlock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/PrefManager.h"
#include "game/core/SoundManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

// Keeps a figure's particles running while dialogs hold game time at 0; the behaviour lives
// with the scenery module and is attached by its registered name.
constexpr const char* kRealTimeParticle = "RealTimeParticle";

// Only starts the tween and does not wait for it, so callers pause for the same duration before
// the next step. A null object is skipped, which lets optional template parts be passed unchecked.
void pop(fz::GameObject* object, float scale, float duration) {
    if (object) fz::Tween::scale(*object, scale, duration);
}

}  // namespace

std::span<const DialogManUnlock::Button::Entry> DialogManUnlock::buttonHandlers() {
    static const std::array<Button::Entry, 1> handlers{{{"onUseNow", &DialogManUnlock::onUseNow}}};
    return handlers;
}

DialogManUnlock* DialogManUnlock::show(std::string_view manID) {
    // Stored before the dialog is opened, since start dresses the figure from it. unlockFrom and
    // nextMan are not touched here; at their defaults the dialog presents no next character.
    unlockManID = std::string(manID);
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return nullptr;
    auto* dialog = dynamic_cast<DialogManUnlock*>(dialogs->GetDialog(DialogType::manUnlock, ""));
    dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
    return dialog;
}

// Walks the tree below obj recursively; obj itself is neither dressed nor reordered, only its
// descendants are.
void DialogManUnlock::redeal(fz::GameObject* obj, int32_t baseOrder, std::string_view manID) {
    if (!obj) return;
    ManStyleManager& styles = ManStyleManager::instance();
    // A copy: the loop adds components, never children, but stays safe either way.
    std::vector<fz::Transform*> children(obj->transform().children().begin(),
                                         obj->transform().children().end());
    for (fz::Transform* childTransform : children) {
        fz::GameObject& child = childTransform->gameObject();
        if (auto* renderer = child.getComponent<fz::SpriteRenderer>()) {
            // Keeps the order of the parts among themselves while lifting them together: with a
            // base of 100, own orders 0 and 3 become 101 and 104. A renderer without a sprite is
            // still lifted, as it may get one later.
            renderer->setSortingOrder(baseOrder + 1 + renderer->sortingOrder());
            if (renderer->sprite()) {
                renderer->setSprite(styles.getSkinSprite(renderer->sprite()->name(), manID));
            }
        }
        // Figures drawn inside a canvas are images: dressed the same way, ordered by the canvas.
        if (auto* image = child.getComponent<fz::Image>(); image && image->sprite()) {
            image->setSprite(styles.getSkinSprite(image->sprite()->name(), manID));
        }
        if (auto* particles = child.getComponent<fz::ParticleSystem>()) {
            particles->setSortingOrder(baseOrder + 1 + particles->sortingOrder());
            // The lookup is by name, so an unregistered component is simply left out. The check on
            // the child prevents a second copy when it already has one.
            const fz::ComponentType* realTime =
                fz::ComponentRegistry::global().find(kRealTimeParticle);
            if (realTime && !realTime->get(child)) realTime->add(child);
        }
        redeal(&child, baseOrder, manID);
    }
}

void DialogManUnlock::start() {
    Dialog::start();
    baseOrder = sortingOrder();
    redeal(man.get(), baseOrder, unlockManID);
    // Both blocks start hidden; revealNext activates just the one that matches the kind of unlock.
    fz::setActive(levelDesc, false);
    fz::setActive(videoDesc, false);
    // Matches the conditions under which setNextManValue goes ahead, so the panel keeps its full
    // height exactly when a block is going to fill it.
    bool presentsNext = unlockFrom != FROM_OTHER && nextMan;
    if (fz::RectTransform* rect = panelRect.get(); rect && !presentsNext) {
        rect->setSizeDelta(rect->sizeDelta() - fz::Vec2{0.0f, compactBy});
    }
    if (unlockFrom != FROM_OTHER) setNextManValue();
    SoundManager::Instance().playSound(SoundManager::Sound::characterunlock);
}

void DialogManUnlock::setNextManValue() {
    // For the last character of a kind there is nothing to reveal; returning before the buttons
    // are hidden leaves them usable and buttonsShown_ true.
    if (!nextMan) return;
    fz::setActive(useNowBtn, false);
    fz::setActive(latterBtn, false);
    buttonsShown_ = false;
    // Runs on real time because dialogs hold game time at 0, where a game-time delay would not
    // end. unlockFrom is read when the delay is over, not when it is set.
    fz::Timer::delay(kNextManDelay,
                     [this] {
                         fz::startCoroutine(*this, unlockFrom == FROM_LEVEL
                                                       ? setNextManLevelValue()
                                                       : setNextManVideoValue());
                     },
                     {.useRealTime = true, .owner = this});
}

fz::Routine DialogManUnlock::setNextManLevelValue() {
    return revealNext({levelDesc.get(), levelDescTxt.get(), levelProgressTxt.get(),
                       levelProgressImg.get(), levelManShortCut.get(), "level_unlock_man_des",
                       PrefManager::getLevelPassed()});
}

fz::Routine DialogManUnlock::setNextManVideoValue() {
    return revealNext({videoDesc.get(), videoDescTxt.get(), videoProgressTxt.get(),
                       videoProgressImg.get(), videoManShortCut.get(), "video_unlock_man_des",
                       PrefManager::getVideoWatchedCount()});
}

// The block is taken by value on purpose: callers pass a temporary, and a reference to it would
// dangle after the first co_await. The copy lives in the coroutine's frame.
fz::Routine DialogManUnlock::revealNext(NextBlock next) {
    // An own shared pointer keeps this config alive and unchanged across the waits, even if
    // nextMan is reassigned meanwhile.
    std::shared_ptr<const ManConfig> target = nextMan;
    if (next.shortCut) {
        next.shortCut->setSprite(ManStyleManager::instance().getSkinSprite(
            ManStyleManager::MAN_SHORTCUT, target->manID));
    }
    TextExtension::SetLocalizedText(next.desc,
                                    LocalizationManager::instance().getLocalizeStringFormat(
                                        next.descKey, std::to_string(target->unlockValue)));
    TextExtension::SetLocalizedText(next.progressTxt,
                                    fmt::format("{}/{}", next.count, target->unlockValue));
    if (next.progressImg) next.progressImg->setFillAmount(0.0f);
    if (next.block) {
        next.block->setActive(true);
        // Starting from scale 0 makes the pop grow the block out of nothing: up to 1.2 in 0.12 s,
        // then back to 1 in 0.083 s. With the 0.3 s pause the bar starts to fill about 0.5 s after
        // the block appears.
        next.block->transform().setLocalScale({0.0f, 0.0f});
    }
    pop(next.block, kPopScale, kPopTime);
    co_await fz::WaitForSecondsRealtime{kPopTime};
    pop(next.block, 1.0f, kSettleTime);
    co_await fz::WaitForSecondsRealtime{kSettleTime};
    co_await fz::WaitForSecondsRealtime{kBeforeFill};

    // A value of 0 would divide by zero; such a character is reached at once.
    float ratio = target->unlockValue > 0
                      ? static_cast<float>(next.count) / static_cast<float>(target->unlockValue)
                      : 1.0f;
    // More progress than needed still ends at a full bar: 15 of 12 gives 1.25, clamped to 1.
    float fill = std::clamp(ratio, 0.0f, 1.0f);
    fz::Ref<fz::Image> bar(next.progressImg);
    // The fill level doubles as the duration, so the bar moves at the same average speed whatever
    // its target: 3 of 12 fills to 0.25 in 0.25 s, a full bar takes 1 s. The wait below adds 0.5 s
    // to that, 0.75 s in the first case.
    fz::Tween::fromTo(0.0f, fill, fill, [bar](float value) {
        if (fz::Image* image = bar.get()) image->setFillAmount(value);
    }).target(this);
    co_await fz::WaitForSecondsRealtime{fill + kAfterFill};

    std::array<fz::GameObject*, 2> buttons{useNowBtn.get(), latterBtn.get()};
    for (fz::GameObject* button : buttons) {
        if (!button) continue;
        button->setActive(true);
        button->transform().setLocalScale({0.0f, 0.0f});
        pop(button, kPopScale, kPopTime);
    }
    // Set as the buttons begin to grow; they reach their final size about 0.2 s later (0.12 +
    // 0.083).
    buttonsShown_ = true;
    co_await fz::WaitForSecondsRealtime{kPopTime};
    for (fz::GameObject* button : buttons) pop(button, 1.0f, kSettleTime);
}

void DialogManUnlock::onUseNow() {
    // Uses the shared unlockManID, so it selects the character named by the latest opener.
    ManStyleManager::instance().changeManStyle(unlockManID);
    Close();
}

namespace {

constexpr const char* kButtonType = "DialogManUnlockButton";

const fz::ComponentRegistration<DialogManUnlock> registration("DialogManUnlock", [](auto& type) {
    Dialog::addFields(type);
    type.field("man", &DialogManUnlock::man)
        .field("useNowBtn", &DialogManUnlock::useNowBtn)
        .field("latterBtn", &DialogManUnlock::latterBtn)
        .field("levelDesc", &DialogManUnlock::levelDesc)
        .field("videoDesc", &DialogManUnlock::videoDesc)
        .field("levelDescTxt", &DialogManUnlock::levelDescTxt)
        .field("videoDescTxt", &DialogManUnlock::videoDescTxt)
        .field("levelProgressImg", &DialogManUnlock::levelProgressImg)
        .field("videoProgressImg", &DialogManUnlock::videoProgressImg)
        .field("levelProgressTxt", &DialogManUnlock::levelProgressTxt)
        .field("videoProgressTxt", &DialogManUnlock::videoProgressTxt)
        .field("levelManShortCut", &DialogManUnlock::levelManShortCut)
        .field("videoManShortCut", &DialogManUnlock::videoManShortCut)
        .field("panelRect", &DialogManUnlock::panelRect)
        .field("compactBy", &DialogManUnlock::compactBy);
});

const fz::ComponentRegistration<DialogManUnlock::Button> buttonRegistration(
    kButtonType, [](auto& type) { DialogManUnlock::Button::addFields(type, kButtonType); });

}  // namespace

}  // namespace fizzle
