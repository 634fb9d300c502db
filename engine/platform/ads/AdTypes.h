#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fz {

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// What an ad network reports about one of its ads.
enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opened,        // shown full screen (interstitial, video)
    Closed,        // the viewer closed it
    FailedToShow,  // show was asked for but nothing was shown
    RewardEarned,  // a video was watched to its end; comes before its Closed
};

// One ad of a network, from the moment it is asked to load until it is destroyed.
// 0 is no ad.
using AdId = std::uint64_t;

struct AdReward {
    std::string type;
    int amount = 0;
};

struct AdEvent {
    AdId ad = 0;
    AdFormat format = AdFormat::Banner;
    AdEventKind kind = AdEventKind::Loaded;
    std::string message;  // why it failed; empty otherwise
    AdReward reward;      // RewardEarned only
};

std::string_view adFormatName(AdFormat format);
std::string_view adEventKindName(AdEventKind kind);

}  // namespace fz
