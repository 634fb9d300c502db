#pragma once

#include <functional>
#include <optional>

#include "engine/platform/ads/AdTypes.h"

namespace fz {

// One full-screen ad to put over the game.
struct AdPresentation {
    AdFormat format = AdFormat::Interstitial;
    float seconds = 0.0f;  // its length; a video closed before its end earns nothing
    // Unscaled seconds after which the simulated viewer closes it by itself; none: only the
    // player's close control ends it.
    std::optional<float> autoCloseAfter;
    // Exactly once, on the main thread, when it goes: with the seconds watched (at most
    // `seconds`).
    std::function<void(float watchedSeconds)> onClosed;
};

// Where a simulated network shows its ads: the game layer implements it with a UI overlay
// (a visible countdown and a close control) and a banner strip. Called on the main thread only.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // False when nothing could be shown; onClosed is then never called.
    virtual bool present(AdPresentation presentation) = 0;
    virtual void setBannerVisible(bool visible) = 0;
};

}  // namespace fz
