/*
 * Maps ad formats and event kinds to fixed lower-case words. The views point at string literals,
 * so they stay valid for the whole run.
 */
#include "engine/platform/ads/AdTypes.h"

namespace fz {

std::string_view adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
    }
    // Reached only by a value outside the enumerators, since each of those has its own case.
    return "ad";
}

std::string_view adEventKindName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::FailedToLoad:
            return "failed to load";
        case AdEventKind::Opened:
            return "opened";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::FailedToShow:
            return "failed to show";
        case AdEventKind::RewardEarned:
            return "reward earned";
    }
    return "event";
}

}  // namespace fz
