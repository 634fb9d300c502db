// Where the program finds its resources: the installed folder beside it, else the source tree
// it was built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// A prefix with bin/ and, when `withCatalog`, share/fizzle/ holding a level catalog.
fs::path makePrefix(const fs::path& prefix, bool withCatalog) {
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/fizzle/LevelConfig");
    if (withCatalog) std::ofstream(prefix / "share/fizzle/LevelConfig/sectionConfig.txt") << "{}\n";
    return prefix / "bin";
}

TEST(AssetLocation, InstalledFolderBesideTheProgramWins) {
    fz::test::TempDir dir;
    fs::path bin = makePrefix(dir.path() / "usr", true);
    fz::Resources::Location found = fz::Resources::locate(bin);
    EXPECT_TRUE(found.installed);
    EXPECT_EQ(found.root, (dir.path() / "usr/share/fizzle").lexically_normal());
    // SDL gives the folder with a trailing separator.
    EXPECT_EQ(fz::Resources::locate(bin.string() + "/").root, found.root);
}

TEST(AssetLocation, WithoutAnInstalledCatalogTheSourceTreeIsUsed) {
    struct Case {
        const char* name;
        bool catalog;
        bool makeFolders;
    };
    const Case cases[] = {
        {"folder without catalog", false, true},
        {"no share folder", false, false},
    };
    for (const Case& c : cases) {
        fz::test::TempDir dir;
        fs::path bin = dir.path() / "build";
        if (c.makeFolders) {
            bin = makePrefix(dir.path() / "usr", c.catalog);
        } else {
            fs::create_directories(bin);
        }
        fz::Resources::Location found = fz::Resources::locate(bin);
        EXPECT_FALSE(found.installed) << c.name;
        EXPECT_EQ(found.root, fs::path(FIZZLE_ASSET_DIR)) << c.name;
    }
    EXPECT_FALSE(fz::Resources::locate({}).installed);
}

TEST(AssetLocation, OnlyAFolderWithTheCatalogHoldsTheGame) {
    fz::test::TempDir dir;
    EXPECT_TRUE(fz::Resources::holdsGame(FIZZLE_ASSET_DIR));
    EXPECT_FALSE(fz::Resources::holdsGame(dir.path()));
    EXPECT_FALSE(fz::Resources::holdsGame({}));
    makePrefix(dir.path(), true);
    EXPECT_TRUE(fz::Resources::holdsGame(dir.path() / "share/fizzle"));
    // A copy that lost its catalog is still the game's: it starts and tells the player.
    fs::remove(dir.path() / "share/fizzle/LevelConfig/sectionConfig.txt");
    fs::create_directories(dir.path() / "share/fizzle/Scenes");
    EXPECT_TRUE(fz::Resources::holdsGame(dir.path() / "share/fizzle"));
    fs::remove_all(dir.path() / "share/fizzle/Scenes");
    EXPECT_FALSE(fz::Resources::holdsGame(dir.path() / "share/fizzle"));
}

TEST(AssetLocation, ProgramDirIsTheRunningTestsFolder) {
    fs::path dir = fz::Resources::programDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "test_install")) << dir;
}

}  // namespace
