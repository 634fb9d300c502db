/*
 * Drives a locked section card through its unlock path: a click on the card opens the tip, the
 * tip's button asks for a video, and the outcome of that video decides whether the section opens.
 * The fixture prepares levels and the dialog path; the tests choose the ad outcome or cut the
 * network, then read the result from the card, the dialogs and, where a video ran, PrefManager.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/levels/LevelManager.h"
#include "game/ui/selection/DialogStarUnlockTip.h"
#include "game/ui/selection/SectionItem.h"
#include "tests/game/ads/AdsTestScene.h"

namespace fizzle {
namespace {

// A locked section card and its star-unlock tip over the real ad wrapper and the stand-in
// network: only a video watched to the end opens the section.
class SectionVideoUnlockTest : public test::AdsTest {
protected:
    SectionVideoUnlockTest() {
        LevelManager::resetForTests();
        // The root points at the fixture folder while levelData() is first called after the reset,
        // so the levels come from there. The card and tip prefabs are loaded later and need the
        // shipped assets, hence the switch back.
        fz::Resources::setRoot(fixtures() / "game" / "selection" / "six");
        LevelManager::levelData();  // no stars: catapult (6 stars) is locked
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        DialogController::instance->baseDialogs[static_cast<size_t>(DialogType::starUnlockTip)]
            .path = "Prefabs/Dialogs/DialogStarUnlockTip";
    }
    // Keeps the fixture's levels from reaching tests that run later in the same process.
    ~SectionVideoUnlockTest() override { LevelManager::resetForTests(); }

    SectionItem& catapultCard() {
        fz::GameObject* card = fz::instantiate("Prefabs/Selection/SectionCard", {0, 0});
        EXPECT_NE(card, nullptr);
        auto* item = card->getComponent<SectionItem>();
        // Set before the first frame runs, so the card starts up already knowing its section.
        item->sectionIndex = 1;
        frames(1);
        return *item;
    }
    // The card's tip, opened, and its video button pressed.
    void watchFromTip(SectionItem& card) {
        // A failed ASSERT in here returns from this helper only; the calling test still goes on to
        // its own checks.
        card.getComponent<fz::Button>()->click();
        frames(2);
        auto* tip = dynamic_cast<DialogStarUnlockTip*>(DialogController::instance->current.get());
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(tip->video && tip->video->activeInHierarchy());
        auto* button = tip->video->getComponentInChildren<fz::Button>();
        ASSERT_NE(button, nullptr);
        button->click();
        watch();
    }
};

TEST_F(SectionVideoUnlockTest, AWatchedVideoOpensTheSection) {
    startAds();
    SectionItem& card = catapultCard();
    ASSERT_FALSE(card.unlocked);
    watchFromTip(card);
    // 1 is the sectionIndex given to the card; after a video closed early this reads 0.
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 1);
    EXPECT_TRUE(card.unlocked);
    EXPECT_FALSE(card.lockObj->activeInHierarchy());
    EXPECT_FALSE(noticeShowing(DialogType::starUnlockTip));
}

TEST_F(SectionVideoUnlockTest, AVideoClosedEarlyOpensNothing) {
    settings().completion = fz::AdCompletion::CloseEarly;
    startAds();
    SectionItem& card = catapultCard();
    watchFromTip(card);
    EXPECT_EQ(PrefManager::getLastSectionUnlocked(), 0);
    EXPECT_FALSE(card.unlocked);
    EXPECT_TRUE(card.lockObj->activeInHierarchy());
}

TEST_F(SectionVideoUnlockTest, OfflineTheVideoButtonOpensNothing) {
    startAds();
    // Cut after startAds(), so the ads start up online and the network is gone by the time the
    // card and its tip appear.
    fz::Device::setNetworkReachable(false);
    SectionItem& card = catapultCard();
    watchFromTip(card);
    EXPECT_TRUE(noticeShowing(DialogType::noInternet));
    EXPECT_FALSE(card.unlocked);
}

}  // namespace
}  // namespace fizzle
