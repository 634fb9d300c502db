#pragma once

#include "engine/core/Object.h"
#include "game/levels/LevelManager.h"
#include "game/ui/Dialog.h"

namespace fz {
class GameObject;
class Text;
}  // namespace fz

namespace fizzle {

// The star-unlock tip (kind starUnlockTip): how many more stars a section needs, and, once
// the player has reached the section just before it, a rewarded video that opens it at once.
class DialogStarUnlockTip : public Dialog {
public:
    // Template settings.
    fz::Ref<fz::Text> unlockStar;   // the stars still needed
    fz::Ref<fz::GameObject> video;  // the rewarded-video button (publishes ADS_UNLOCK_SECTION)
    fz::Ref<fz::GameObject> close;  // shown beside the video
    fz::Ref<fz::GameObject> gotIt;  // inactive; the only button when no video is offered

    // The tipped section; -1 stands for the one after the section to continue.
    int sectionIndex = -1;

    // Filled on start.
    LevelManager::Section section;
    int totalStar = 0;    // the section's requirement
    int getStar = 0;      // the player's stars
    int requireStar = 0;  // still missing, never below 0

    void start() override;
    void onEnable() override;
    void onDisable() override;

    // ADS_UNLOCK_SECTION: the video was watched; the section opens.
    void onRewardVideoComplete();
};

}  // namespace fizzle
