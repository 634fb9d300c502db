/*
 * Turns a click into a request for a rewarded video and, once the reward is earned, into a
 * published event.
 */
#include "game/ads/ButtonVideo.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"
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
    // Armed before the show, because ShowRewardedAd takes the callback out of the slot. The
    // wrapper is looked up again when the reward comes, as it may have gone by then; the event is
    // published either way. The next video is requested first, so it is already on its way when
    // listeners react.
    ads->callBackRewardedAd = [event] {
        if (AdAssistant* wrapper = AdAssistant::Instance.get()) wrapper->RequestRewardedAd();
        MessageManager::instance().Publish(event);
    };
    ads->ShowRewardedAd();
}

namespace {

using Event = MessageManager::Event;

// "ADS_ADD_COINS" or 11.
Event readEvent(const nlohmann::json& j) {
    // A number must lie in 0 to EventLength - 1; a value equal to EventLength throws.
    if (j.is_number_integer()) {
        int value = j.get<int>();
        if (value < 0 || value >= MessageManager::EventLength) {
            throw nlohmann::json::other_error::create(501, "no such event", &j);
        }
        return static_cast<Event>(value);
    }
    std::string name = j.get<std::string>();
    // An unknown name, or one in different case, matches nothing and throws below.
    for (int value = 0; value < MessageManager::EventLength; ++value) {
        if (MessageManager::eventName(static_cast<Event>(value)) == name) {
            return static_cast<Event>(value);
        }
    }
    throw nlohmann::json::other_error::create(501, "no event named " + name, &j);
}

const fz::ComponentRegistration<ButtonVideo> registration("ButtonVideo", [](auto& type) {
    type.custom("VideoFrom", [](ButtonVideo& b, const nlohmann::json& j, fz::LoadContext&) {
        b.VideoFrom = readEvent(j);
    });
});

}  // namespace

}  // namespace fizzle
