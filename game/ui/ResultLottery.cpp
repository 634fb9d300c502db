/*
 * Decides whether the result dialogs' lottery button is free or costs a video, from the stored
 * used flag and freePrize_status.
 */
#include "game/ui/ResultLottery.h"

#include "engine/core/GameObject.h"
#include "game/core/PrefManager.h"
#include "game/core/RemoteConfig.h"

namespace fizzle {

bool ResultLottery::needsVideo() {
    return PrefManager::isLotteryUsed() && RemoteConfig::Instance().freePrize_status == 0;
}

void ResultLottery::showCost(fz::GameObject* adIcon, fz::Behaviour* btnVideo) {
    bool withAds = needsVideo();
    if (adIcon) adIcon->setActive(withAds);
    if (btnVideo) btnVideo->setEnabled(withAds);
}

bool ResultLottery::press(fz::GameObject* adIcon, fz::GameObject* hand, fz::Behaviour* btnVideo) {
    if (RemoteConfig::Instance().freePrize_status != 0) {
        if (hand) hand->setActive(false);
        return true;
    }
    // From here freePrize_status is 0, so a used lottery means this press needs a video.
    if (PrefManager::isLotteryUsed()) return false;
    PrefManager::setLotteryUsed();
    // Marking the lottery used has just made needsVideo() true, so the button is switched to its
    // video look at once.
    if (adIcon) adIcon->setActive(true);
    if (btnVideo) btnVideo->setEnabled(true);
    if (hand) hand->setActive(false);
    return true;
}

}  // namespace fizzle
