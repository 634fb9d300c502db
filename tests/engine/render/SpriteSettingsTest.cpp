#include <gtest/gtest.h>

#include <string>

#include "engine/io/Log.h"
#include "engine/render/Sprite.h"

namespace fz {
namespace {

TEST(SpriteSettings, ReadsEveryKey) {
    SpriteSettings s =
        parseSpriteSettings(R"({"pivot": [0.5, 0], "pixelsPerUnit": 50, "border": [4, 3, 2, 1],)"
                            R"( "content": [8, 7, 6, 5]})",
                            "a.sprite.json");
    EXPECT_EQ(s.pivot, (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(s.pixelsPerUnit, 50.0f);
    EXPECT_EQ(s.border, (SpriteBorder{4, 3, 2, 1}));
    EXPECT_EQ(s.content, (SpriteBorder{8, 7, 6, 5}));
}

// Each of these is logged and gives the defaults: a sprite drawn at an infinite size or with
// a negative slice edge would vanish or draw garbage.
TEST(SpriteSettings, BadDescriptionsGiveTheDefaults) {
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"pivot": [0.5]})",
        R"({"pivot": "centre"})",
        R"({"pivot": [1e39, 0]})",
        R"({"pixelsPerUnit": 1e39})",
        R"({"pixelsPerUnit": "100"})",
        R"({"border": [4, 4, 4]})",
        R"({"border": [4, -1, 4, 4]})",
        R"({"border": [4, 4, -1e39, 4]})",
        R"({"content": [4, 4, 4]})",
        R"({"content": [4, 4, -2, 4]})",
    };
    const SpriteSettings defaults;
    for (const char* text : cases) {
        LogCapture log;
        SpriteSettings s = parseSpriteSettings(text, "bad.sprite.json");
        EXPECT_EQ(s.pivot, defaults.pivot) << text;
        EXPECT_EQ(s.pixelsPerUnit, defaults.pixelsPerUnit) << text;
        EXPECT_EQ(s.border, defaults.border) << text;
        EXPECT_EQ(s.content, defaults.content) << text;
        EXPECT_TRUE(log.contains("bad.sprite.json")) << text;
    }
}

TEST(SpriteSettings, APixelsPerUnitOfZeroOrLessKeepsTheDefault) {
    EXPECT_EQ(parseSpriteSettings(R"({"pixelsPerUnit": 0, "pivot": [0, 1]})", "z").pixelsPerUnit,
              100.0f);
    // The pivot beside the rejected -5 must still be read.
    EXPECT_EQ(parseSpriteSettings(R"({"pixelsPerUnit": -5, "pivot": [0, 1]})", "z").pivot,
              (Vec2{0.0f, 1.0f}));
}

}  // namespace
}  // namespace fz
