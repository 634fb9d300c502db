#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/ui/characters/CharactorItemBase.h"

namespace fz {
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// A character unlocked by rewarded videos: the shared count of watched videos against the
// need. Each tap on the locked item plays a video; the finished video adds one to the count
// (ADS_CHARACTOR_ITEM_VIDEO), and a tap once the count is reached unlocks it.
class CharactorItemVideo : public CharactorItemBase {
public:
    // Arms the ad wrapper's one reward slot with the callback, then shows a rewarded video;
    // wired by the ad module. Unset, no video plays and nothing counts.
    static inline std::function<void(std::function<void()> onReward)> showRewardedVideo;

    fz::Ref<fz::Text> progressTxt;   // template setting
    fz::Ref<fz::Image> progressImg;  // template setting; fill 0..1
    int num = 0;                     // the count last shown, capped at unlockValue
    bool AdCount = false;            // this item's video is the one playing

    void start() override;
    void onDisable() override;

    bool canClickUnlock() override;
    bool unlock() override;

    // ADS_CHARACTOR_ITEM_VIDEO listeners: count the finished video once, then refresh all.
    void UpdateAddCount();
    void UpdateUI();

private:
    bool subscribed_ = false;
};

}  // namespace fizzle
