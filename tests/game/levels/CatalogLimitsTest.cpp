// A catalog past its limits is damaged: it reads as no levels at all, which the home screen tells
// the player, instead of a level list that takes a minute and gigabytes to build.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "game/levels/LevelManager.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

std::string sectionLine(int index, int levels) {
    std::string scenes;
    for (int level = 1; level <= levels; ++level) {
        scenes += (level > 1 ? ", " : "") + std::to_string(level);
    }
    return "{\"unlockStarCount\": 0, \"name\": \"s" + std::to_string(index) +
           "\", \"sceneName\": [" + scenes + "]}\n";
}

struct CatalogCase {
    const char* name;
    int sections;
    int levelsEach;
    int longSectionLevels;  // the last section's levels instead, when not 0
    const char* logged;     // empty: the catalog is whole
};

class CatalogLimits : public fz::test::EngineTest,
                      public ::testing::WithParamInterface<CatalogCase> {
protected:
    CatalogLimits() {
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
    }
    ~CatalogLimits() override {
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
    }
    fz::test::TempDir root;
};

TEST_P(CatalogLimits, ReadsWholeWithinThemAndAsEmptyPastThem) {
    const CatalogCase& c = GetParam();
    std::string text;
    for (int s = 0; s < c.sections; ++s) {
        bool last = s == c.sections - 1 && c.longSectionLevels > 0;
        text += sectionLine(s, last ? c.longSectionLevels : c.levelsEach);
    }
    ASSERT_TRUE(fz::files::createDirectories(root.path() / "LevelConfig"));
    ASSERT_TRUE(fz::files::writeAllText(root.path() / "LevelConfig" / "sectionConfig.txt", text));
    fz::Resources::setRoot(root.path());

    fz::LogCapture log;
    if (std::string(c.logged).empty()) {
        EXPECT_EQ(LevelManager::getSectionCount(), c.sections);
        EXPECT_EQ(LevelManager::getLevelCountBeforeSection(c.sections), c.sections * c.levelsEach);
        EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
        return;
    }
    EXPECT_EQ(LevelManager::getSectionCount(), 0) << "nothing of a damaged catalog is played";
    EXPECT_EQ(LevelManager::totalStars(), 0);
    EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines());
}

const CatalogCase kCatalogCases[] = {
    {"AtTheLimits", 100, 100, 0, ""},
    {"OneSectionTooMany", 101, 1, 0,
     "line 101: more than the 100 sections a catalog may hold: the catalog is damaged"},
    {"OneLevelTooMany", 3, 10, 101,
     "line 3: 101 levels, more than the 100 a section may hold: the catalog is damaged"},
    // The level list of such a section took a minute and 3.7 GB to build.
    {"AHundredThousandLevels", 1, 0, 100000, "bytes, more than the 262144 it may hold: not read"},
};

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogLimits, ::testing::ValuesIn(kCatalogCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fizzle
