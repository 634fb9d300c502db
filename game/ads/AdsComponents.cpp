/*
 * Binds the advertising components to the type and field names that scene and template files use.
 * Most settings are bound directly by member pointer. ButtonVideo's event goes through readEvent
 * instead, because a file may give it as a name or as a number, and anything else ends in a JSON
 * exception.
 */
#include "game/ads/AdsComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/ButtonVideo.h"
#include "game/ads/MyInterstitialAdUI.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

// "ADS_ADD_COINS" or 11.
Event readEvent(const nlohmann::json& j) {
    // The range is checked before the cast, so the accepted values are 0 to EventLength - 1. A
    // number written as 11.0 is not an integer to the JSON library; it falls through to the string
    // read, which throws a type error.
    if (j.is_number_integer()) {
        int value = j.get<int>();
        if (value < 0 || value >= MessageManager::EventLength) {
            throw nlohmann::json::other_error::create(501, "no such event", &j);
        }
        return static_cast<Event>(value);
    }
    std::string name = j.get<std::string>();
    // Tries the values in order and compares names exactly, so case matters.
    for (int value = 0; value < MessageManager::EventLength; ++value) {
        if (MessageManager::eventName(static_cast<Event>(value)) == name) {
            return static_cast<Event>(value);
        }
    }
    throw nlohmann::json::other_error::create(501, "no event named " + name, &j);
}

}  // namespace

// The quoted names are the file format: renaming one cuts off files that use it, while renaming a
// C++ member changes only the pointer beside it.
void registerAdsComponents(fz::ComponentRegistry& registry) {
    // myAds has no entry here: AdAssistant::awake adds to it from the resource named by houseAds.
    registry.add<AdAssistant>("AdAssistant")
        .field("myBannerAdUi", &AdAssistant::myBannerAdUi)
        .field("myInterstitialAdUi", &AdAssistant::myInterstitialAdUi)
        .field("houseAds", &AdAssistant::houseAds)
        .field("androidAppId", &AdAssistant::androidAppId)
        .field("iosAppId", &AdAssistant::iosAppId)
        .field("androidBannerIds", &AdAssistant::androidBannerIds)
        .field("androidInterstitialIds", &AdAssistant::androidInterstitialIds)
        .field("androidRewardedIds", &AdAssistant::androidRewardedIds)
        .field("iosBannerIds", &AdAssistant::iosBannerIds)
        .field("iosInterstitialIds", &AdAssistant::iosInterstitialIds)
        .field("iosRewardedIds", &AdAssistant::iosRewardedIds)
        .field("overlayTemplate", &AdAssistant::overlayTemplate)
        .field("bannerTemplate", &AdAssistant::bannerTemplate);
    registry.add<MyInterstitialAdUI>("MyInterstitialAdUI")
        .field("titleText", &MyInterstitialAdUI::titleText)
        .field("contentText", &MyInterstitialAdUI::contentText)
        .field("sponsoredNameText", &MyInterstitialAdUI::sponsoredNameText)
        .field("callToActionText", &MyInterstitialAdUI::callToActionText)
        .field("starRatingText", &MyInterstitialAdUI::starRatingText)
        .field("imageImage", &MyInterstitialAdUI::imageImage)
        .field("sponsoredImageImage", &MyInterstitialAdUI::sponsoredImageImage)
        .field("closeButton", &MyInterstitialAdUI::closeButton)
        .field("callToActionButton", &MyInterstitialAdUI::callToActionButton)
        .field("reloadTime", &MyInterstitialAdUI::reloadTime);
    // The load context goes unused, since an event refers to no other object in the file.
    registry.add<ButtonVideo>("ButtonVideo")
        .custom("VideoFrom", [](ButtonVideo& b, const nlohmann::json& j, fz::LoadContext&) {
            b.VideoFrom = readEvent(j);
        });
    registry.add<AdOverlay>("AdOverlay")
        .field("countdownText", &AdOverlay::countdownText)
        .field("progressImage", &AdOverlay::progressImage)
        .field("closeButton", &AdOverlay::closeButton)
        .field("rewardBadge", &AdOverlay::rewardBadge);
}

}  // namespace fizzle
