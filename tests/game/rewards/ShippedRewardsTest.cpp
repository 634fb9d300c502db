/*
 * Opens two dialogs, the triple offer and the gold widget from their real templates while a log
 * capture listens, and passes when no line marked as an error was logged. The capture is made
 * before the first load, so each load is covered. The pointer checks catch a template that gives
 * no object or the wrong type; the log catches a broken reference inside one that still loads.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/DialogLottery.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/TimeGold.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace fizzle {
namespace {

// The shipped templates load whole: every reference, sprite and text key they name exists.
class ShippedRewardsTest : public test::RewardsTest {
protected:
    static std::string errors(const fz::LogCapture& log) {
        std::string found;
        for (const std::string& line : log.lines()) {
            if (line.starts_with("[error]")) found += line + "\n";
        }
        return found;
    }
};

TEST_F(ShippedRewardsTest, TheDialogsAndTheWidgetLoadWithoutErrors) {
    fz::LogCapture log;
    auto* daily = open<DialogDailyReward>(DialogType::dailyReward);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->group->transform().children().size(), 16u);
    auto* lottery = open<DialogLottery>(DialogType::lottery);
    ASSERT_NE(lottery, nullptr);
    EXPECT_NE(lottery->lottery.get(), nullptr);
    EXPECT_NE(DialogLotteryTripple::open(500), nullptr);
    fz::GameObject* canvas = scene().createObject("Result");
    canvas->addComponent<fz::Canvas>();
    fz::GameObject* gold = fz::SceneLoader::instantiate(scene(), "Prefabs/Rewards/TimeGold",
                                                        {0.0f, 0.0f}, 0.0f, &canvas->transform());
    ASSERT_NE(gold, nullptr);
    EXPECT_NE(gold->getComponent<TimeGold>(), nullptr);
    // The new objects get a few frames first, so errors logged while they run count too.
    frames(3);
    EXPECT_EQ(errors(log), "");
}

}  // namespace
}  // namespace fizzle
