/*
 * Ties a gallery item to the stored count of watched videos, which the items of this kind share. A
 * tap marks this item through AdCount and starts a video; the reward publishes
 * ADS_CHARACTOR_ITEM_VIDEO, the marked item stores one more, and a second publish redraws the
 * subscribed items from the stored count. Unlocking checks that same count, so a video started
 * from one item also brings the others closer.
 */
#include "game/ui/characters/CharactorItemVideo.h"

#include <fmt/format.h>

#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/localization/TextExtension.h"
#include "game/ui/CounterEffects.h"
#include "game/ui/characters/DialogManUnlock.h"

namespace fizzle {

namespace {
using Event = MessageManager::Event;
}

void CharactorItemVideo::start() {
    CharactorItemBase::start();
    MessageManager& bus = MessageManager::instance();
    bus.Subscribe(Event::ADS_CHARACTOR_ITEM_VIDEO, this, &CharactorItemVideo::UpdateAddCount);
    bus.Subscribe(Event::ADS_CHARACTOR_ITEM_VIDEO, this, &CharactorItemVideo::UpdateUI);
    subscribed_ = true;
    UpdateUI();
}

void CharactorItemVideo::onDisable() {
    // Only start sets the flag, so a disable before start, or a second one, has nothing to undo.
    if (!subscribed_) return;
    MessageManager& bus = MessageManager::instance();
    bus.Unsubscribe(Event::ADS_CHARACTOR_ITEM_VIDEO, this, &CharactorItemVideo::UpdateAddCount);
    bus.Unsubscribe(Event::ADS_CHARACTOR_ITEM_VIDEO, this, &CharactorItemVideo::UpdateUI);
    subscribed_ = false;
}

void CharactorItemVideo::UpdateUI() {
    num = PrefManager::getVideoWatchedCount();
    if (num > unlockValue) {
        num = unlockValue;
        return;
    }
    TextExtension::SetLocalizedText(progressTxt.get(), fmt::format("{}/{}", num, unlockValue));
    if (fz::Image* bar = progressImg.get()) {
        // The cast keeps this from being a whole-number division: 3 of 5 fills 0.6, not 0. A need
        // of 0 shows a full bar.
        bar->setFillAmount(unlockValue > 0 ? static_cast<float>(num) / unlockValue : 1.0f);
    }
}

bool CharactorItemVideo::canClickUnlock() {
    if (isOwned()) return false;
    if (!showRewardedVideo) {
        fz::logError("{}: no rewarded video wired; character {} cannot be earned here",
                     gameObject().name(), manID);
        return false;
    }
    // Set before the video is requested, because UpdateAddCount ignores the event in an item whose
    // flag is clear. The callback captures nothing, so it holds no pointer to this item.
    AdCount = true;
    showRewardedVideo([] { MessageManager::instance().Publish(Event::ADS_CHARACTOR_ITEM_VIDEO); });
    return true;
}

bool CharactorItemVideo::unlock() {
    // Reads the stored count rather than num, which is capped and only as fresh as the last
    // UpdateUI. Reaching the need is enough: with a need of 5, 4 is refused and 5 unlocks.
    if (PrefManager::getVideoWatchedCount() < unlockValue) return false;
    PrefManager::unlockMan(manID);
    DialogManUnlock::show(manID);
    return true;
}

void CharactorItemVideo::UpdateAddCount() {
    if (!AdCount) return;
    PrefManager::setVideoWatchedCount(addWithinIntRange(PrefManager::getVideoWatchedCount(), 1));
    // Has to be cleared before the publish below; with the flag still set, the nested call would
    // count and publish again without end.
    AdCount = false;
    // Nested: this item returns at once (its flag is clear); every item shows the new count.
    MessageManager::instance().Publish(Event::ADS_CHARACTOR_ITEM_VIDEO);
}

namespace {
const fz::ComponentRegistration<CharactorItemVideo> registration(
    "CharactorItemVideo", [](auto& type) {
        CharactorItemBase::addFields(type);
        type.field("progressTxt", &CharactorItemVideo::progressTxt)
            .field("progressImg", &CharactorItemVideo::progressImg);
    });
}  // namespace

}  // namespace fizzle
