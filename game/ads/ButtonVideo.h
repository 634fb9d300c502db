#pragma once

#include "game/core/MessageManager.h"
#include "game/levels/ButtonBase.h"

namespace fizzle {

// A button that pays for something with a rewarded video: a click arms the ad wrapper's reward
// slot and shows a video; when one earns its reward, VideoFrom is published, and the screen
// that listens to it grants the reward. Only the last armed button's event is published.
class ButtonVideo : public ButtonBase {
public:
    // Setting: the event to publish once the video has earned its reward, by name
    // ("ADS_ADD_COINS") or by value.
    MessageManager::Event VideoFrom = MessageManager::Event::EMPTY;

    void OnClick() override;
};

}  // namespace fizzle
