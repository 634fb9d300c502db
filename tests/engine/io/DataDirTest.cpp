/*
 * Checks that DataDir gives an existing per-user folder until a path is set, and exactly that path
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/DataDir.h"
#include "tests/support/EngineFixture.h"

namespace fz {
namespace {

TEST(DataDirTest, DefaultsToThePlatformFolderUntilSet) {
    test::TempDir home;
    // SDL builds the per-user folder from XDG_DATA_HOME.
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    std::filesystem::path platform = DataDir::get();
    EXPECT_TRUE(std::filesystem::is_directory(platform)) << platform;
    // SDL appends an organisation and an application folder, hence two steps up. Both sides are
    // made canonical so that symbolic links do not matter.
    EXPECT_EQ(std::filesystem::weakly_canonical(platform).parent_path().parent_path(),
              std::filesystem::weakly_canonical(home.path()));
    ::unsetenv("XDG_DATA_HOME");

    DataDir::set(home.path() / "chosen");
    EXPECT_EQ(DataDir::get(), home.path() / "chosen");
}

}  // namespace
}  // namespace fz
