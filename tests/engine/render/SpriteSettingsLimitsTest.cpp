#include <gtest/gtest.h>

#include <string>

#include "engine/io/Log.h"
#include "engine/render/Sprite.h"

namespace fz {
namespace {

// A description is a few keys: one past 16 KiB or 16 levels deep is refused unparsed.
TEST(SpriteSettingsLimits, ADescriptionBeyondItsLimitsGivesTheDefaults) {
    const std::string cases[] = {
        R"({"pixelsPerUnit": 50, "x": )" + std::string(16, '[') + std::string(16, ']') + "}",
        R"({"pixelsPerUnit": 50})" + std::string(16 * 1024, ' '),
    };
    for (const std::string& text : cases) {
        LogCapture log;
        EXPECT_EQ(parseSpriteSettings(text, "big.sprite.json").pixelsPerUnit, 100.0f);
        EXPECT_TRUE(log.contains("big.sprite.json")) << ::testing::PrintToString(log.lines());
    }
    EXPECT_EQ(parseSpriteSettings(R"({"pixelsPerUnit": 50, "x": )" + std::string(15, '[') +
                                      std::string(15, ']') + "}",
                                  "deep.sprite.json")
                  .pixelsPerUnit,
              50.0f);
}

}  // namespace
}  // namespace fz
