#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/PrefManager.h"
#include "game/ui/DialogWin.h"
#include "tests/game/ui/DialogWinFixture.h"
#include "tests/game/ui/characters/CharactersFixture.h"

// With one dialog over another only the top one's title ribbon and close button show: the
// header of the one below hides until it is on top again.
namespace fizzle::test {
namespace {

bool headerShown(Dialog& dialog, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        fz::Transform* found = dialog.transform().find(part);
        if (!found || !found->gameObject().activeInHierarchy()) return false;
    }
    return true;
}
bool headerHidden(Dialog& dialog, const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        fz::Transform* found = dialog.transform().find(part);
        if (!found || found->gameObject().activeInHierarchy()) return false;
    }
    return true;
}

const std::vector<std::string> kRibbonAndClose{"Panel/Ribbon", "Panel/Close"};

class StackedGalleryTest : public CharactersTest {};

TEST_F(StackedGalleryTest, TheNotEnoughCoinsShopHidesTheGallerysRibbonAndCloseUntilItCloses) {
    DialogCharactor& gallery = openGallery();
    ASSERT_TRUE(headerShown(gallery, kRibbonAndClose));
    tap(*item(gallery, "3"));  // 8000 coins, none stored
    ASSERT_EQ(currentKind(), DialogType::shop);
    Dialog& shop = *controller().current;
    settle();

    EXPECT_TRUE(headerHidden(gallery, kRibbonAndClose));
    EXPECT_TRUE(gallery.isCovered());
    EXPECT_TRUE(headerShown(shop, kRibbonAndClose)) << "one ribbon, one close button";
    EXPECT_TRUE(gallery.parent->activeInHierarchy()) << "the rest of the gallery stays";

    press(shop, "Panel/Close");
    settle();
    EXPECT_EQ(currentKind(), DialogType::charactor);
    EXPECT_TRUE(headerShown(gallery, kRibbonAndClose));
    EXPECT_FALSE(gallery.isCovered());
}

TEST_F(StackedGalleryTest, ADialogReplacingTheTopOneKeepsTheOneBelowCovered) {
    DialogCharactor& gallery = openGallery();
    show(DialogType::shop, DialogShow::OVER_CURRENT);
    settle();
    DialogManUnlock::unlockManID = "1";
    Dialog* unlock = show(DialogType::manUnlock, DialogShow::REPLACE_CURRENT);
    ASSERT_NE(unlock, nullptr);
    settle();
    EXPECT_EQ(controller().current.get(), unlock);
    EXPECT_TRUE(headerHidden(gallery, kRibbonAndClose)) << "the gallery is still under one";
    unlock->Close();
    settle();
    EXPECT_TRUE(headerShown(gallery, kRibbonAndClose));
}

TEST_F(StackedGalleryTest, APartHiddenByItsDialogStaysHiddenWhenUncovered) {
    DialogCharactor& gallery = openGallery();
    fz::GameObject* close = child(gallery, "Panel/Close");
    close->setActive(false);
    Dialog* shop = show(DialogType::shop, DialogShow::OVER_CURRENT);
    settle();
    shop->Close();
    settle();
    EXPECT_TRUE(child(gallery, "Panel/Ribbon")->activeSelf());
    EXPECT_FALSE(close->activeSelf());
}

// The level-complete dialog names its header: the ribbon and the coin counter above it.
class StackedWinTest : public ResultDialogTest {};

TEST_F(StackedWinTest, ADialogOverTheLevelCompleteHidesItsRibbonAndCoinCounter) {
    auto& win = showAs<DialogWin>(DialogType::win, DialogShow::REPLACE_CURRENT);
    seconds(3.0f);
    const std::vector<std::string> header{"Panel/Ribbon", "Top"};
    ASSERT_TRUE(headerShown(win, header));
    Dialog* over = show(DialogType::lottery, DialogShow::OVER_CURRENT);
    seconds(0.5f);
    EXPECT_TRUE(headerHidden(win, header));
    EXPECT_TRUE(win.nextBtn->activeInHierarchy()) << "only the header goes";
    over->Close();
    seconds(0.5f);
    EXPECT_TRUE(headerShown(win, header));
}

}  // namespace
}  // namespace fizzle::test
