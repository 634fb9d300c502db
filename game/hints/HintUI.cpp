#include "game/hints/HintUI.h"

#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdAssistant.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/RemoteConfig.h"
#include "game/hints/Hint.h"
#include "game/hints/HintHelper.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextExtension.h"
#include "game/play/GameController.h"
#include "game/ui/CounterEffects.h"

namespace fizzle {

namespace {

using Event = MessageManager::Event;

}  // namespace

void HintUI::awake() {
    MessageManager& bus = MessageManager::instance();
    bus.Subscribe(Event::HINT_UPDATE, this, &HintUI::updateStatus);
    bus.Subscribe(Event::ADS_HINT, this, &HintUI::onRewardVideoComplete);
}

// The bus is shared beyond this scene object, so both subscriptions from awake() are undone here;
// otherwise a later event would call into a destroyed button.
void HintUI::onDestroy() {
    MessageManager& bus = MessageManager::instance();
    bus.Unsubscribe(Event::HINT_UPDATE, this, &HintUI::updateStatus);
    bus.Unsubscribe(Event::ADS_HINT, this, &HintUI::onRewardVideoComplete);
    if (fz::Button* button = button_.get()) button->onClick.remove(clickListener_);
}

void HintUI::start() {
    if (auto* button = getComponent<fz::Button>()) {
        button_ = button;
        clickListener_ = button->onClick.add([this] { onHint(); });
    }
    TextExtension::SetLocalizedText(hintTxt.get(),
                                    LocalizationManager::instance().getLocalizeString("HINT"));
    updateStatus();

    if (LevelManager::sameLevelCount < kCueSameLevelCount) return;
    auto* replay = gameObject().scene().findObjectOfType<HintHelper>();
    if (replay && replay->isInHint) return;
    // The limit itself still gets the hand: with hint_hand_level_max at 10, a player with 10
    // levels passed sees the hand and one with 11 sees the shake.
    if (PrefManager::getLevelPassed() > RemoteConfig::Instance().hint_hand_level_max) {
        shake();
    } else {
        fz::setActive(hintUseHand, true);
    }
}

// The order of the tests matters: the free range wins even when hints are stored. With
// level_hint_free at 5, 4 levels passed is free; at 5 passed, an empty count means video and a
// count of 1 means paying from the count.
void HintUI::updateStatus() {
    if (PrefManager::getLevelPassed() < RemoteConfig::Instance().level_hint_free) {
        fz::setActive(hintVideo, false);
        fz::setActive(hintNum, false);
        status = kStatusFree;
    } else if (PrefManager::getHintCount() < 1) {
        fz::setActive(hintVideo, true);
        fz::setActive(hintNum, false);
        status = kStatusVideo;
    } else {
        fz::setActive(hintVideo, false);
        fz::setActive(hintNum, true);
        status = kStatusCount;
    }
    fz::logInfo("Hint Status is {}", status);
}

void HintUI::onHint() {
    // The level is already on its way back in replay mode: a second press in the meantime
    // must neither pay again nor ask again.
    if (requested_) return;
    // Where the controller gives no hint (the tutorial), nothing is charged or shown either.
    if (hintsRefusedHere()) return;
    // Edit mode bypasses the status, so neither the stored count nor a video is involved.
    if (HintHelper::openEdit) {
        requestHint();
        return;
    }
    switch (status) {
        case kStatusFree:
            requestHint();
            break;
        case kStatusCount:
            Hint::updateHint(-1, "Use");
            updateStatus();
            requestHint();
            break;
        default:
            onVideoHint();
            break;
    }
}

void HintUI::onVideoHint() {
    AdAssistant* ads = AdAssistant::Instance.get();
    if (!ads) {
        fz::logError("{}: no ad wrapper to show a hint video", gameObject().name());
        return;
    }
    // The callback must be in place before the ad is shown. It captures nothing and reports
    // through the bus, so it holds no pointer to a button that may be gone when the ad ends.
    ads->callBackRewardedAd = [] {
        if (AdAssistant* a = AdAssistant::Instance.get()) a->RequestRewardedAd();
        MessageManager::instance().Publish(Event::ADS_HINT);
    };
    ads->ShowRewardedAd();
}

// The guards from onHint() are repeated because time passes between the click and the reward. The
// stored count is not touched on this path.
void HintUI::onRewardVideoComplete() {
    if (requested_ || hintsRefusedHere()) return;
    requestHint();
}

void HintUI::shake() {
    fz::startCoroutine(*this, realShake());
}

fz::Routine HintUI::realShake() {
    // Not behind the scene cover (or an ad): the player would miss the first shake.
    co_await fz::WaitUntil{[] { return !fz::Time::held(); }};
    fz::GameObject& self = gameObject();
    fz::Tween::scale(self, kSquashScale, kSquashTime);
    co_await fz::WaitForSecondsRealtime{kSquashTime};

    fz::Tween::scale(self, kStretchScale, kStretchTime);
    if (fz::Image* image = hintImg.get()) {
        spawnCounterEffect(self.scene(), hintImgPartical.path, image->transform().position(),
                           enclosingCanvasOrder(transform()) + 1);
    }
    co_await fz::WaitForSecondsRealtime{kStretchTime};

    fz::Tween::scale(self, 1.0f, kSettleTime);
    co_await fz::WaitForSecondsRealtime{kSettleTime};

    if (fz::Image* image = hintImg.get()) {
        fz::GameObject& picture = image->gameObject();
        const float steps[][2] = {{kRockAngle, kRockHalfTime},
                                  {-kRockAngle, kRockTime},
                                  {kRockAngle, kRockTime},
                                  {0.0f, kRockHalfTime}};
        for (const auto& [angle, seconds] : steps) {
            fz::Tween::localRotate(picture, angle, seconds);
            co_await fz::WaitForSecondsRealtime{seconds};
        }
    }

    fz::Timer::delay(kShakeRest, [this] { shake(); }, {.owner = this});
}

bool HintUI::requestHint() {
    GameController* game = findController();
    if (!game) {
        fz::logError("{}: no level controller to ask for a hint", gameObject().name());
        return false;
    }
    if (hintsRefusedHere()) return false;
    // Set before the call, so a click or reward arriving while the controller handles it is
    // already turned away. The failure returns above leave it false, and a later press can try
    // again.
    requested_ = true;
    game->onHint();
    return true;
}

bool HintUI::hintsRefusedHere() const {
    // The controller ignores hint requests on the very first level (the tutorial).
    return LevelManager::sectionIndex == 0 && LevelManager::levelIndex == 0;
}

// A controller set in the scene takes precedence; otherwise the search result is kept, and a
// failed search is repeated on the next call.
GameController* HintUI::findController() {
    if (!controller) controller = gameObject().scene().findObjectOfType<GameController>();
    return controller.get();
}

namespace {
const fz::ComponentRegistration<HintUI> registration("HintUI", [](auto& type) {
    type.field("controller", &HintUI::controller)
        .field("hintVideo", &HintUI::hintVideo)
        .field("hintNum", &HintUI::hintNum)
        .field("hintImg", &HintUI::hintImg)
        .field("hintTxt", &HintUI::hintTxt)
        .field("hintUseHand", &HintUI::hintUseHand)
        .field("hintImgPartical", &HintUI::hintImgPartical);
});
}  // namespace

}  // namespace fizzle
