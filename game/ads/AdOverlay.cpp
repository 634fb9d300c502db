#include "game/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fizzle {

void AdOverlay::awake() {
    if (fz::Button* button = closeButton.get()) {
        closeListener_ = button->onClick.add([this] { onClose(); });
    }
}

void AdOverlay::begin(fz::AdPresentation presentation) {
    presentation_ = std::move(presentation);
    hold_ = fz::TimeHold::take();
    elapsed_ = 0.0f;
    finished_ = false;
    if (fz::GameObject* badge = rewardBadge.get()) {
        badge->setActive(presentation_.format == fz::AdFormat::RewardedVideo);
    }
    refresh();
}

void AdOverlay::update() {
    if (finished_) return;
    elapsed_ += fz::Time::unscaledDeltaTime();
    refresh();
    if (presentation_.autoCloseAfter && elapsed_ >= *presentation_.autoCloseAfter) onClose();
}

// Rounds the seconds up, so the text empties only at zero: 12.5 seconds into a 30 second ad it
// shows 18 and the bar stands at about 0.42. A length of zero gives a full bar and avoids the
// division.
void AdOverlay::refresh() {
    float seconds = presentation_.seconds;
    float left = std::max(seconds - elapsed_, 0.0f);
    if (fz::Text* text = countdownText.get()) {
        text->setText(left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "");
    }
    if (fz::Image* bar = progressImage.get()) {
        bar->setFillAmount(seconds > 0.0f ? elapsed_ / seconds : 1.0f);
    }
}

void AdOverlay::onClose() {
    if (finished_) return;
    gameObject().scene().destroy(&gameObject());
    finish();
}

void AdOverlay::finish() {
    if (finished_) return;
    finished_ = true;
    hold_.release();
    auto closed = std::move(presentation_.onClosed);
    presentation_.onClosed = nullptr;
    if (closed) closed(std::min(elapsed_, presentation_.seconds));
}

void AdOverlay::onDestroy() {
    if (fz::Button* button = closeButton.get()) button->onClick.remove(closeListener_);
    // Gone without being closed (the game is ending): the network still hears of it.
    finish();
}

namespace {

const fz::ComponentRegistration<AdOverlay> registration("AdOverlay", [](auto& type) {
    type.field("countdownText", &AdOverlay::countdownText)
        .field("progressImage", &AdOverlay::progressImage)
        .field("closeButton", &AdOverlay::closeButton)
        .field("rewardBadge", &AdOverlay::rewardBadge);
});

}  // namespace

}  // namespace fizzle
