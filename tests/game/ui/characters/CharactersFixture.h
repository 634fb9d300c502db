/*
 * Supplies the shared setup for tests of the character dialogs: a controller with four
 * prefab-backed dialog types, a clock set by hand and a rewarded-video hook that stores its
 * callback. Tests prepare progress and catalog first, then open the gallery, tap items and read
 * the result from item looks, preferences, events or the current dialog. Static hooks and managers
 * are replaced in the constructor and put back in the destructor, so each test begins from the
 * same state.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/characters/ManStyleManager.h"
#include "game/core/MessageManager.h"
#include "game/core/TimeUtil.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/characters/CharactorItemBase.h"
#include "game/ui/characters/CharactorItemVideo.h"
#include "game/ui/characters/DialogCharactor.h"
#include "game/ui/characters/DialogManUnlock.h"
#include "game/ui/characters/ManUnlockTipManager.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle::test {

// Counts the publishes of one bus event while it lives.
class EventCounter {
public:
    // The listener captures this, which is why the counter cannot be copied and unsubscribes when
    // it dies. Publishes made before it is constructed are not counted, so create it just before
    // the step under test.
    explicit EventCounter(MessageManager::Event event)
        : event_(event),
          listener_(MessageManager::Listener::of(this, "count", [this] { ++count; })) {
        MessageManager::instance().Subscribe(event_, listener_);
    }
    ~EventCounter() { MessageManager::instance().Unsubscribe(event_, listener_); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count = 0;

private:
    MessageManager::Event event_;
    MessageManager::Listener listener_;
};

// The shipped gallery, unlock and promotion dialogs (and the shop) over a scene with a dialog
// controller, in English, on fresh progress and a fixed clock. Rewarded videos go to
// `pendingVideo`: finishVideo() is a video watched to the end, dropping it one closed early.
class CharactersTest : public DialogTest, public DialogProbe {
protected:
    // 2024-10-05, a whole second: the promotion's clock starts here.
    static inline const auto kBegin =
        std::chrono::system_clock::time_point(std::chrono::hours(480000));

    CharactersTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        registerWatchedVideoButton();
        LocalizationManager::resetForTests();
        ManStyleManager::resetForTests();
        setClock(0);
        // Only the latest callback is kept, so a second request replaces one still waiting.
        CharactorItemVideo::showRewardedVideo = [this](std::function<void()> onReward) {
            ++videosShown;
            pendingVideo = std::move(onReward);
        };
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::charactor, "Prefabs/Dialogs/DialogCharactor");
        use(*dialogs, DialogType::manUnlock, "Prefabs/Dialogs/DialogManUnlock");
        use(*dialogs, DialogType::limitedSkin, "Prefabs/Dialogs/DialogLimitedSkin");
        use(*dialogs, DialogType::shop, "Prefabs/Dialogs/DialogShop");
        frames(1);
    }
    ~CharactersTest() override {
        // The scene goes first, so no dialog is left to use the hook, clock and managers cleared
        // below. The hook must be cleared because it captures this fixture.
        scene().destroyAll();
        CharactorItemVideo::showRewardedVideo = nullptr;
        DialogManUnlock::unlockManID.clear();
        TimeUtil::resetClock();
        ManStyleManager::resetForTests();
        LocalizationManager::resetForTests();
    }

    static void use(DialogController& c, DialogType type, std::string path) {
        c.baseDialogs[static_cast<size_t>(type)].path = std::move(path);
    }
    // The device clock at kBegin + seconds.
    static void setClock(int seconds) {
        // The offset is captured by value, so this clock stands still until it is set again;
        // running frames does not move it. An offset of 3600 * 5 + 7 reads as five hours and seven
        // seconds after kBegin.
        TimeUtil::setClockForTests([seconds] { return kBegin + std::chrono::seconds(seconds); });
    }
    // Real time runs on while the dialogs hold the game still.
    void seconds(float s) { engine().run(static_cast<int>(s / kFrame + 0.5f), kFrame); }

    DialogCharactor& openGallery() {
        auto& gallery = showAs<DialogCharactor>(DialogType::charactor, DialogShow::OVER_CURRENT);
        settle();
        return gallery;
    }
    // The gallery's items in list order.
    std::vector<CharactorItemBase*> items(DialogCharactor& gallery) {
        // Children without an item component are skipped, so other objects under the same parent
        // do not disturb the order.
        std::vector<CharactorItemBase*> found;
        for (fz::Transform* child : gallery.parent->transform().children()) {
            if (auto* item = child->gameObject().getComponent<CharactorItemBase>()) {
                found.push_back(item);
            }
        }
        return found;
    }
    CharactorItemBase* item(DialogCharactor& gallery, const std::string& id) {
        for (CharactorItemBase* i : items(gallery)) {
            if (i->manID == id) return i;
        }
        // ADD_FAILURE records the failure but does not stop the test, and the caller receives
        // null.
        ADD_FAILURE() << "no item " << id;
        return nullptr;
    }
    enum class Look { locked, owned, inUse, mixed };
    // A look counts only when exactly one of the three state objects is active and the background
    // sprite agrees. A locked object over the unlocked background is therefore mixed, which
    // catches an item updated only in part.
    static Look look(CharactorItemBase& i) {
        bool locked = i.lockedObj->activeSelf();
        bool owned = i.unlockedObj->activeSelf();
        bool inUse = i.inUseObj->activeSelf();
        if (locked && !owned && !inUse && i.bg->sprite() == i.normal) return Look::locked;
        if (!locked && owned && !inUse && i.bg->sprite() == i.unlocked) return Look::owned;
        if (!locked && !owned && inUse && i.bg->sprite() == i.inUse) return Look::inUse;
        return Look::mixed;
    }
    // Clicks the button directly, with no screen position involved, then gives the effects one
    // frame.
    void tap(CharactorItemBase& i) {
        i.getComponent<fz::Button>()->click();
        frames(1);
    }
    DialogType currentKind() {
        Dialog* top = controller().current.get();
        // With no dialog open this returns adBreaker, a type this fixture never registers, so it
        // cannot be confused with one that is shown.
        return top ? top->dialogType : DialogType::adBreaker;
    }
    // Opens the promotion as the home screen does: begun now, shown once.
    static void beginPromotion() {
        PrefManager::setManPromoteBeginTime();
        PrefManager::setManPromoteShowCount(1);
    }
    void finishVideo() {
        // The callback is taken out before it runs, so a video requested from inside it stays
        // pending. With nothing pending, only the frame passes.
        auto done = std::move(pendingVideo);
        pendingVideo = nullptr;
        if (done) done();
        frames(1);
    }

    // seconds() divides by this step and rounds to the nearest frame: 0.5 s makes 50 frames.
    static constexpr float kFrame = 0.01f;
    // Counts requests, including videos that are later dropped.
    int videosShown = 0;
    std::function<void()> pendingVideo;
};

}  // namespace fizzle::test
