#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/ClickEvent.h"
#include "game/ads/MyAd.h"

namespace fz {
class Button;
class Image;
class Text;
}  // namespace fz

namespace fizzle {

// A house ad panel: shows one of our own ads, picked at random, and changes it every
// reloadTime seconds of game time while it is up. Serves as the house banner and as the house
// interstitial. Its close and action buttons run Close and CallToAction.
class MyInterstitialAdUI : public fz::Behaviour {
public:
    // Template settings.
    fz::Ref<fz::Text> titleText;
    fz::Ref<fz::Text> contentText;
    fz::Ref<fz::Text> sponsoredNameText;
    fz::Ref<fz::Text> callToActionText;
    fz::Ref<fz::Text> starRatingText;
    fz::Ref<fz::Image> imageImage;
    fz::Ref<fz::Image> sponsoredImageImage;
    fz::Ref<fz::Button> closeButton;
    fz::Ref<fz::Button> callToActionButton;
    float reloadTime = 60.0f;

    std::string link;  // the shown ad's address
    std::vector<MyAd> myAds;
    float reloadNextTime = 0.0f;
    std::function<void()> callBackClose;  // one-shot

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Picks an ad and one of its pictures at random and shows them. Nothing without ads.
    void Load();
    void Show();
    void Hide();
    // The close button: runs the close callback once.
    void Close();
    // The action button: opens the shown ad's link.
    void CallToAction();
    void SetMyAds(std::vector<MyAd> ads) {
        myAds = std::move(ads);
        shown_ = -1;
    }
    void SetCallbackClose(std::function<void()> action) { callBackClose = std::move(action); }

    // The ad on show, null before the first Load.
    const MyAd* shownAd() const { return shown_ < 0 ? nullptr : &myAds[shown_]; }

private:
    int shown_ = -1;
    fz::ClickEvent::Id closeListener_ = 0;
    fz::ClickEvent::Id actionListener_ = 0;
};

}  // namespace fizzle
