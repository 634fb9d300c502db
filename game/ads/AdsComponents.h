#pragma once

namespace fz {
class ComponentRegistry;
}

namespace fizzle {

// Registers the advertising components for scene and template files:
//   {"type": "AdAssistant", "myBannerAdUi": {"ref": "banner"}, "myInterstitialAdUi":
//    {"ref": "interstitial"}, "houseAds": "HouseAds/houseAds", "androidAppId": "",
//    "iosAppId": "", "androidBannerIds": [...], "androidInterstitialIds": [...],
//    "androidRewardedIds": [...], "iosBannerIds": [...], "iosInterstitialIds": [...],
//    "iosRewardedIds": [...], "overlayTemplate": "Prefabs/Ads/AdOverlay",
//    "bannerTemplate": "Prefabs/Ads/AdBanner"}
//   {"type": "MyInterstitialAdUI", "titleText", "contentText", "sponsoredNameText",
//    "callToActionText", "starRatingText" (Text refs), "imageImage", "sponsoredImageImage"
//    (Image refs), "closeButton", "callToActionButton" (Button refs), "reloadTime": 60}
//   {"type": "ButtonVideo", "VideoFrom": "ADS_ADD_COINS"}   (an event by name or by value)
//   {"type": "AdOverlay", "countdownText", "progressImage", "closeButton", "rewardBadge"}
// Their templates need fz::registerUiComponents as well.
void registerAdsComponents(fz::ComponentRegistry& registry);

}  // namespace fizzle
