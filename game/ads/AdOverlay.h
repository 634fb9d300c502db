#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/platform/ads/AdPresenter.h"
#include "engine/ui/ClickEvent.h"

namespace fz {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// A network ad on screen: a full-screen panel over the game with the seconds left, a progress
// bar and a close control. It counts in real time, and holds game time still while it is up:
// no attempt plays on under an ad. Closing it, by the control or when the simulated viewer is
// done, reports the seconds watched and removes it; a video closed before its end earns nothing.
class AdOverlay : public fz::Behaviour {
public:
    // Template settings.
    fz::Ref<fz::Text> countdownText;
    fz::Ref<fz::Image> progressImage;  // filled, from 0 to 1 over the ad
    fz::Ref<fz::Button> closeButton;
    fz::Ref<fz::GameObject> rewardBadge;  // shown for rewarded videos

    void awake() override;
    void update() override;
    void onDestroy() override;

    void begin(fz::AdPresentation presentation);
    // The close control.
    void onClose();

    float elapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }

private:
    void refresh();
    void finish();

    fz::AdPresentation presentation_;
    fz::TimeHold hold_;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    fz::ClickEvent::Id closeListener_ = 0;
};

}  // namespace fizzle
