#include "game/ads/ButtonVideo.h"

#include "engine/io/Log.h"
#include "game/ads/AdAssistant.h"

namespace fizzle {

void ButtonVideo::OnClick() {
    AdAssistant* ads = AdAssistant::Instance.get();
    if (!ads) {
        fz::logError("no ad wrapper to show a video for {}", MessageManager::eventName(VideoFrom));
        return;
    }
    // By value: the button may be gone by the time the reward comes.
    MessageManager::Event event = VideoFrom;
    ads->callBackRewardedAd = [event] {
        if (AdAssistant* wrapper = AdAssistant::Instance.get()) wrapper->RequestRewardedAd();
        MessageManager::instance().Publish(event);
    };
    ads->ShowRewardedAd();
}

}  // namespace fizzle
