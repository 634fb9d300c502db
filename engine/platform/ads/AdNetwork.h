#pragma once

#include <functional>
#include <string>

#include "engine/platform/ads/AdTypes.h"

namespace fz {

// An ad network SDK as the game sees one: a banner at the bottom of the screen, full-screen
// interstitials and rewarded videos. Like a real SDK it reports on a thread of its own: the
// listener and the initialise completion must hand over to the game's main thread (see
// MainThreadQueue) before they touch game state.
//
// Calls come from the game's main thread. Every ad is loaded once; a shown interstitial or
// video is used up, and the game asks for a new one.
class AdNetwork {
public:
    using Listener = std::function<void(const AdEvent& event)>;

    virtual ~AdNetwork() = default;

    // Called on the network's thread for every event of every ad. Set it before loading.
    virtual void setListener(Listener listener) = 0;
    // Starts the network; loads may be asked for at once, without waiting for onComplete.
    virtual void initialize(std::function<void()> onComplete) = 0;

    // A banner of the standard size at the bottom of the screen, shown as soon as it has
    // loaded unless it was hidden.
    virtual AdId loadBanner(const std::string& unitId) = 0;
    virtual void showBanner(AdId banner) = 0;
    virtual void hideBanner(AdId banner) = 0;

    virtual AdId loadInterstitial(const std::string& unitId) = 0;
    // False (and a FailedToShow event) when it cannot be shown now.
    virtual bool showInterstitial(AdId interstitial) = 0;

    virtual AdId loadRewardedVideo(const std::string& unitId) = 0;
    // False (and a FailedToShow event) when it cannot be shown now. Only a video watched to
    // its end earns the reward.
    virtual bool showRewardedVideo(AdId video) = 0;

    // Loaded and not yet shown. Any thread.
    virtual bool isLoaded(AdId ad) const = 0;
    // Drops the ad: it reports nothing more; a banner leaves the screen. An ad on screen goes
    // when the viewer closes it, and reports that close (and a reward) first. Unknown ids are
    // ignored.
    virtual void destroy(AdId ad) = 0;
};

}  // namespace fz
