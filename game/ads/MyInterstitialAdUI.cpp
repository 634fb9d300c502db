/*
 * Runs a house ad panel from a list of ads handed in beforehand. awake hooks up the two buttons,
 * update works as a timer on game time, and when it falls due Load draws an ad and copies its
 * texts, pictures and link into the widgets. The action button opens the link left by the latest
 * draw. The close button only runs the callback, so taking the panel down is up to whoever set it.
 */
#include "game/ads/MyInterstitialAdUI.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdRandom.h"
#include "game/ads/Utilities.h"

namespace fizzle {

namespace {
// A reference that resolves to null is skipped, so a template may leave out a label.
void setText(const fz::Ref<fz::Text>& label, const std::string& value) {
    if (fz::Text* text = label.get()) text->setText(value);
}
void setPicture(const fz::Ref<fz::Image>& target, std::shared_ptr<const fz::Sprite> sprite) {
    if (fz::Image* image = target.get()) image->setSprite(std::move(sprite));
}
}  // namespace

void MyInterstitialAdUI::awake() {
    if (fz::Button* button = closeButton.get()) {
        // The lambda holds a bare this, so the id is kept for onDestroy to unhook it.
        closeListener_ = button->onClick.add([this] { Close(); });
    }
    if (fz::Button* button = callToActionButton.get()) {
        actionListener_ = button->onClick.add([this] { CallToAction(); });
    }
}

void MyInterstitialAdUI::onDestroy() {
    if (fz::Button* button = closeButton.get()) button->onClick.remove(closeListener_);
    if (fz::Button* button = callToActionButton.get()) button->onClick.remove(actionListener_);
}

void MyInterstitialAdUI::update() {
    // The deadline starts at 0, so the first update loads at once: at 12.5 s with a 60 s period
    // the next change is due at 72.5 s.
    auto clock = static_cast<float>(fz::Time::time());
    if (clock < reloadNextTime) return;
    // Moved on before Load, which returns early without ads and would otherwise be tried again
    // every frame.
    reloadNextTime = clock + reloadTime;
    Load();
}

void MyInterstitialAdUI::Load() {
    if (myAds.empty()) {
        shown_ = -1;
        return;
    }
    shown_ = AdRandom::index(static_cast<int>(myAds.size()));
    const MyAd& ad = myAds[shown_];
    if (!ad.images.empty()) {
        setPicture(imageImage, ad.images[AdRandom::index(static_cast<int>(ad.images.size()))]);
    }
    setText(titleText, ad.title);
    setText(contentText, ad.content);
    setPicture(sponsoredImageImage, ad.sponsoredImage);
    setText(callToActionText, ad.callToAction);
    setText(starRatingText, fmt::format("{}", ad.starRating));
    link = ad.link;
    // A freshly shown ad stays up a full period.
    reloadNextTime = static_cast<float>(fz::Time::time()) + reloadTime;
}

void MyInterstitialAdUI::Show() {
    gameObject().setActive(true);
}

void MyInterstitialAdUI::Hide() {
    gameObject().setActive(false);
}

void MyInterstitialAdUI::Close() {
    // Taken out before the call, so the callback can set a new one without it being wiped
    // afterwards. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    auto callback = std::move(callBackClose);
    callBackClose = nullptr;
    if (callback) callback();
}

void MyInterstitialAdUI::CallToAction() {
    if (link.empty()) return;
    Utilities::OpenStorePage(link);
}

namespace {

const fz::ComponentRegistration<MyInterstitialAdUI> registration(
    "MyInterstitialAdUI", [](auto& type) {
        type.field("titleText", &MyInterstitialAdUI::titleText)
            .field("contentText", &MyInterstitialAdUI::contentText)
            .field("sponsoredNameText", &MyInterstitialAdUI::sponsoredNameText)
            .field("callToActionText", &MyInterstitialAdUI::callToActionText)
            .field("starRatingText", &MyInterstitialAdUI::starRatingText)
            .field("imageImage", &MyInterstitialAdUI::imageImage)
            .field("sponsoredImageImage", &MyInterstitialAdUI::sponsoredImageImage)
            .field("closeButton", &MyInterstitialAdUI::closeButton)
            .field("callToActionButton", &MyInterstitialAdUI::callToActionButton)
            .field("reloadTime", &MyInterstitialAdUI::reloadTime);
    });

}  // namespace

}  // namespace fizzle
