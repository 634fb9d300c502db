/*
 * Works out in start how many stars a section still lacks and which buttons to offer, and opens
 * the section when ADS_UNLOCK_SECTION arrives. sectionIndex is settled first, since the catalog
 * entry, the choice of buttons and the mark stored for the reward all depend on it. The
 * subscription follows enable and disable, so a disabled tip does not react to the event.
 */
#include "game/ui/selection/DialogStarUnlockTip.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

}  // namespace

void DialogStarUnlockTip::start() {
    Dialog::start();
    // Only -1 is replaced; an index set beforehand stays. Continuing in section 2 gives 3, and
    // continuing in the last section gives an index past the end, for which the check below closes
    // the tip.
    if (sectionIndex == -1) sectionIndex = LevelManager::getContinueSectionIndex() + 1;
    if (sectionIndex < 0 || sectionIndex >= LevelManager::getSectionCount()) {
        fz::logError("star-unlock tip for section {}, which the catalog does not have",
                     sectionIndex);
        Close();
        return;
    }
    section = LevelManager::getSection(sectionIndex);
    totalStar = section.unlockStarCount;
    getStar = LevelManager::totalStarGeted();
    fz::logInfo("toatal stars {}", totalStar);
    // A section that asks for 30 stars shows 6 to a player with 24, and 0 rather than -5 to one
    // with 35.
    requireStar = std::max(totalStar - getStar, 0);
    if (fz::Text* text = unlockStar.get()) text->setText(std::to_string(requireStar));

    // The video only once play has reached the section just before.
    if (PrefManager::getLastSectionUnlocked() < sectionIndex - 1) {
        // For section 4 a mark of 2 leads here (2 < 3) and leaves only gotIt. A mark of 3 leaves
        // the buttons as the template has them.
        fz::setActive(gotIt, true);
        fz::setActive(video, false);
        fz::setActive(close, false);
    }
}

void DialogStarUnlockTip::onEnable() {
    MessageManager::instance().Subscribe(Event::ADS_UNLOCK_SECTION, this,
                                         &DialogStarUnlockTip::onRewardVideoComplete);
}

void DialogStarUnlockTip::onDisable() {
    MessageManager::instance().Unsubscribe(Event::ADS_UNLOCK_SECTION, this,
                                           &DialogStarUnlockTip::onRewardVideoComplete);
}

void DialogStarUnlockTip::onRewardVideoComplete() {
    // Never lower the mark: sections reached beyond it stay open.
    if (sectionIndex > PrefManager::getLastSectionUnlocked()) {
        PrefManager::setLastSectionUnlocked(sectionIndex);
    }
    // The cards refresh from the same event; this tip must not hear its own publish.
    MessageManager& bus = MessageManager::instance();
    bus.Unsubscribe(Event::ADS_UNLOCK_SECTION, this, &DialogStarUnlockTip::onRewardVideoComplete);
    // A subscriber called before this one has still read the old mark; the second publish comes
    // after the store, so it finds the new one.
    bus.Publish(Event::ADS_UNLOCK_SECTION);
    // Restores the subscription that belongs to the enabled state and that onDisable ends.
    bus.Subscribe(Event::ADS_UNLOCK_SECTION, this, &DialogStarUnlockTip::onRewardVideoComplete);
    Close();
}

namespace {
const fz::ComponentRegistration<DialogStarUnlockTip> registration(
    "DialogStarUnlockTip", [](auto& type) {
        Dialog::addFields(type);
        type.field("unlockStar", &DialogStarUnlockTip::unlockStar)
            .field("video", &DialogStarUnlockTip::video)
            .field("close", &DialogStarUnlockTip::close)
            .field("gotIt", &DialogStarUnlockTip::gotIt)
            .field("sectionIndex", &DialogStarUnlockTip::sectionIndex);
    });
}  // namespace

}  // namespace fizzle
