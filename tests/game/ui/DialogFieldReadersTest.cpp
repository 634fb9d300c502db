#include <gtest/gtest.h>

#include <string>

#include "engine/core/LoadContext.h"
#include "engine/io/Log.h"
#include "game/ui/DialogFieldReaders.h"

namespace fizzle {
namespace {

// The log line quotes the head of a bad value, not a list of a hundred thousand entries.
TEST(DialogFieldReaders, ABadDialogKindIsLoggedInBrief) {
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back("Win");
    fz::LoadContext ctx("Scenes/Home");
    DialogType type = DialogType::win;
    fz::LogCapture log;
    EXPECT_FALSE(readDialogType(wide, type, ctx));
    EXPECT_EQ(type, DialogType::win);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Scenes/Home: '[\"Win\",\"Win\","));
    EXPECT_LT(log.lines()[0].size(), 200u);
}

}  // namespace
}  // namespace fizzle
