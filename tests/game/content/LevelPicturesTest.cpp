#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Options.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "game/levels/LevelManager.h"

// The level select screen shows every level by its picture, the section list every section:
// each catalog level and section needs one (tools/level_pictures.sh renders them).
namespace fizzle {
namespace {

// A thumbnail: a few tens of KB (the ten shipped ones are 25-45 KB), never a full frame.
constexpr std::uintmax_t kMaxPictureBytes = 100 * 1024;

class LevelPicturesTest : public ::testing::Test {
protected:
    LevelPicturesTest() : previousRoot_(fz::Resources::root()) {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        LevelManager::resetForTests();
    }
    ~LevelPicturesTest() override {
        LevelManager::resetForTests();
        fz::Sprite::clearCache();
        fz::Resources::setRoot(previousRoot_);
    }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(LevelPicturesTest, EveryCatalogLevelHasAThumbnailPicture) {
    const int width = app::LevelPicture::kDefaultWidth;
    const int height = app::LevelPicture::heightFor(width);
    int levels = 0;
    for (const auto& section : LevelManager::levelData()) {
        for (int number : section.sceneName) {
            std::string path =
                "LevelConfig/LevelImg/" + section.name + "/" + std::to_string(number);
            SCOPED_TRACE(path);
            ++levels;
            auto picture = fz::Sprite::load(path);
            ASSERT_NE(picture, nullptr) << "missing: run tools/level_pictures.sh";
            EXPECT_FALSE(picture->isVector());
            EXPECT_EQ(picture->pixelSize(), (fz::Vec2{float(width), float(height)}));
            EXPECT_LE(std::filesystem::file_size(picture->file()), kMaxPictureBytes);
        }
    }
    EXPECT_GT(levels, 0) << "the catalog lists no level";
}

TEST_F(LevelPicturesTest, EveryCatalogSectionHasASquarePicture) {
    const float side = app::LevelPicture::kSectionDefaultWidth;
    for (const auto& section : LevelManager::levelData()) {
        std::string path = "LevelConfig/SectionImg/" + section.name;
        SCOPED_TRACE(path);
        auto picture = fz::Sprite::load(path);
        ASSERT_NE(picture, nullptr) << "missing: run tools/level_pictures.sh";
        EXPECT_EQ(picture->pixelSize(), (fz::Vec2{side, side}));
        EXPECT_LE(std::filesystem::file_size(picture->file()), kMaxPictureBytes);
    }
}

}  // namespace
}  // namespace fizzle
