#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/DialogWin.h"
#include "game/ui/home/Coins.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle::test {
namespace {

// What the level-complete dialog pays (its coin pile, a spin from its lottery button) lands in
// a counter of its own: it counts up, with the amount beside it.
class DialogWinCoinsTest : public ResultDialogTest {};

TEST_F(DialogWinCoinsTest, TheLevelCompleteShowsTheCoinsAndEveryGainCountsUpOnIt) {
    PrefManager::setCoin(250);
    use(controller(), DialogType::shop, "Prefabs/Dialogs/DialogShop");
    auto& win = showAs<DialogWin>(DialogType::win, DialogShow::REPLACE_CURRENT);
    seconds(3.0f);
    fz::GameObject* object = child(win, "Top/Coins");
    ASSERT_NE(object, nullptr);
    auto* counter = object->getComponent<Coins>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(counter->coinTxt->text(), "250");

    Coins::updateCoin(998, "timeGold");
    seconds(0.1f);
    EXPECT_TRUE(counter->gain->activeInHierarchy());
    EXPECT_EQ(counter->gainTxt->text(), "+998");
    seconds(0.4f);
    EXPECT_EQ(counter->coinTxt->text(), "1248");
}

}  // namespace
}  // namespace fizzle::test
