#include <gtest/gtest.h>

#include <string>

#include "engine/platform/input/Input.h"
#include "game/core/PrefManager.h"
#include "tests/game/ui/characters/CharactersFixture.h"

namespace fizzle::test {
namespace {

// While a rewarded video's result is due, the shipped gallery's buttons wait: its close
// button, its coin counter, a locked hero's purchase and the back key do nothing; once the
// result is in they act as ever.
class DialogVideoWaitTest : public CharactersTest {
protected:
    DialogVideoWaitTest() {
        Dialog::isRewardedVideoPending = [this] { return videoDue; };
    }
    ~DialogVideoWaitTest() override { Dialog::isRewardedVideoPending = nullptr; }

    bool videoDue = false;
};

TEST_F(DialogVideoWaitTest, TheGallerysButtonsWaitForTheVideosResult) {
    PrefManager::setCoin(100000);
    DialogCharactor& gallery = openGallery();
    videoDue = true;

    press(gallery, "Panel/Close");
    fz::Input::injectBackKey();
    frames(2);
    EXPECT_FALSE(gallery.isClosed());
    press(gallery, "Panel/Coins/CoinCounter");
    frames(1);
    EXPECT_EQ(currentKind(), DialogType::charactor) << "no shop opened";
    tap(*item(gallery, "3"));
    EXPECT_EQ(PrefManager::getCoin(), 100000) << "nothing bought";
    EXPECT_EQ(look(*item(gallery, "3")), Look::locked);

    videoDue = false;
    tap(*item(gallery, "3"));
    EXPECT_EQ(look(*item(gallery, "3")), Look::owned);
    EXPECT_EQ(currentKind(), DialogType::manUnlock);
    controller().current->Close();
    settle();
    press(gallery, "Panel/Close");
    EXPECT_TRUE(gallery.isClosed());
}

}  // namespace
}  // namespace fizzle::test
