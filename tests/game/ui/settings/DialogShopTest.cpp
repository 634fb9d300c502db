/*
 * Checks that the shop dialog turns a watched video into 400 coins. Pressing the watch button
 * publishes ADS_ADD_COINS; the open shop answers by raising the stored coins, and one COIN_UPDATE
 * follows. Several shops can exist in a scene at once, so the later tests check that a closed or
 * dropped one does not pay as well.
 */
#include <gtest/gtest.h>

#include "game/ui/settings/DialogShop.h"
#include "tests/game/ui/settings/SettingsFixture.h"

namespace fizzle {
namespace {

using Event = MessageManager::Event;

class DialogShopTest : public test::SettingsTest {
protected:
    DialogShop& openShop() { return open<DialogShop>(DialogType::shop); }
};

TEST_F(DialogShopTest, ShowsItsOfferInTheCurrentLanguage) {
    DialogShop& shop = openShop();
    EXPECT_TRUE(shop.closeOnBack);
    EXPECT_EQ(effects("popup"), 1);
    EXPECT_EQ(textAt(shop, "Panel/Ribbon/Title"), "FREE COINS");
    EXPECT_EQ(textAt(shop, "Panel/Amount"), "+400");
    EXPECT_EQ(textAt(shop, "Panel/Message"), "Watch a video\nto get free coins!");
    EXPECT_EQ(textAt(shop, "Panel/Watch/Label"), "WATCH");
}

TEST_F(DialogShopTest, AWatchedVideoAddsExactly400Coins) {
    // Starting from 25 shows that the coins are added and not set: 25 + 400 = 425, then 825 after
    // the second video.
    PrefManager::setCoin(25);
    test::EventCount coinUpdates(Event::COIN_UPDATE);
    DialogShop& shop = openShop();

    // The template's video button publishes ADS_ADD_COINS once its video is watched.
    press(shop, "Panel/Watch");
    auto* video = child(shop, "Panel/Watch")->getComponent<test::WatchedVideoButton>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->VideoFrom, Event::ADS_ADD_COINS);
    EXPECT_EQ(PrefManager::getCoin(), 425);
    EXPECT_EQ(coinUpdates.count, 1);
    EXPECT_FALSE(shop.isClosed()) << "the shop stays for another video";

    press(shop, "Panel/Watch");
    EXPECT_EQ(PrefManager::getCoin(), 825);
}

TEST_F(DialogShopTest, AShopClosedWithoutAVideoPaysNothing) {
    test::EventCount coinUpdates(Event::COIN_UPDATE);
    DialogShop& shop = openShop();
    press(shop, "Panel/Close");
    frames(30);
    EXPECT_TRUE(shop.isClosed());
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_EQ(coinUpdates.count, 0);

    // A video earned elsewhere later on does not pay the closed shop, which stays in the
    // scene until it goes.
    MessageManager::instance().Publish(Event::ADS_ADD_COINS);
    EXPECT_EQ(PrefManager::getCoin(), 0);
}

TEST_F(DialogShopTest, OnlyTheOpenShopPaysAfterTheShopWasOpenedBefore) {
    // Leaves two closed shops behind. If they still reacted to the event, the single video below
    // would pay 3 x 400 = 1200 instead of 400.
    for (int opening = 0; opening < 2; ++opening) {
        DialogShop& earlier = openShop();
        earlier.Close();
        frames(30);
    }
    DialogShop& shop = openShop();
    press(shop, "Panel/Watch");
    EXPECT_EQ(PrefManager::getCoin(), 400);
}

TEST_F(DialogShopTest, AShopOverAnOpenShopIsDroppedSoOneVideoPaysOnce) {
    DialogShop& shop = openShop();
    // Asks for a second shop while the first is open. If both were listening, the press would pay
    // 800.
    show(DialogType::shop, DialogShow::OVER_CURRENT, "NoCoins");
    frames(2);
    press(shop, "Panel/Watch");
    EXPECT_EQ(PrefManager::getCoin(), 400);
}

}  // namespace
}  // namespace fizzle
