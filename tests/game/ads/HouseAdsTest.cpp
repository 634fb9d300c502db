#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/device/UrlPolicy.h"
#include "game/ads/HouseAds.h"
#include "game/ads/MyInterstitialAdUI.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

class HouseAdsTest : public fz::test::EngineTest {
protected:
    HouseAdsTest() { fz::Resources::setRoot(FIZZLE_ASSET_DIR); }
};

TEST_F(HouseAdsTest, TheShippedHouseAdsAreCompleteAndLinkToWebPages) {
    fz::LogCapture log;
    std::vector<MyAd> ads = loadHouseAds("HouseAds/houseAds");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_GE(ads.size(), 2u);
    for (const MyAd& ad : ads) {
        EXPECT_FALSE(ad.title.empty());
        EXPECT_FALSE(ad.callToAction.empty()) << ad.title;
        EXPECT_FALSE(ad.images.empty()) << ad.title;
        EXPECT_NE(ad.sponsoredImage, nullptr) << ad.title;
        EXPECT_TRUE(ad.link.starts_with("https://") && fz::isOpenableUrl(ad.link)) << ad.link;
    }
}

TEST_F(HouseAdsTest, AnAdWithoutAPictureOrAWebLinkIsLeftOut) {
    nlohmann::json file = nlohmann::json::parse(R"json({"ads": [
        {"title": "kept", "images": ["HouseAds/Star"], "link": "https://a.example/x"},
        {"title": "no picture", "images": ["HouseAds/missing"], "link": "https://a.example/y"},
        {"title": "script", "images": ["HouseAds/Star"], "link": "javascript:alert(1)"},
        {"title": "bad rating", "images": ["HouseAds/Star"], "link": "https://a.example/z",
         "starRating": "high"},
        7
    ]})json");
    fz::LogCapture log;
    std::vector<MyAd> ads = parseHouseAds(file, "test");
    // Five entries go in and one comes out: a rating given as text costs the whole ad its place,
    // and so does an entry that is not an object.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].title, "kept");
    EXPECT_TRUE(log.contains("no picture"));
    EXPECT_TRUE(log.contains("script"));
    EXPECT_TRUE(log.contains("malformed"));
    // A root that is an array, not an object holding "ads", gives an empty list and does not
    // throw.
    EXPECT_TRUE(parseHouseAds(nlohmann::json::array(), "test").empty());
}

// The list is a handful of ads: a file past 64 KiB or 16 levels is refused, and what is logged
// of an ad's title is its head.
TEST_F(HouseAdsTest, AListBeyondItsLimitsShowsNoAdAndLogsInBrief) {
    fz::test::TempDir dir;
    const std::string ad =
        R"({"title": "ok", "images": ["HouseAds/Star"], "link": "https://a.example"})";
    ASSERT_TRUE(fz::files::writeAllText(
        dir.path() / "deep.json",
        R"({"ads": [)" + ad + R"(], "x": )" + std::string(16, '[') + std::string(16, ']') + "}"));
    ASSERT_TRUE(fz::files::writeAllText(dir.path() / "big.json",
                                        R"({"ads": [)" + ad + "]}" + std::string(64 * 1024, ' ')));
    fz::Resources::setOverlay(dir.path());
    fz::LogCapture log;
    EXPECT_TRUE(loadHouseAds("deep").empty());
    EXPECT_TRUE(loadHouseAds("big").empty());
    EXPECT_TRUE(log.contains("deep: it nests deeper than 16 levels"))
        << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains("big.json is 65620 bytes, more than the 65536 it may hold"));
    fz::Resources::setOverlay({});

    log.clear();
    std::string title(100000, 't');
    EXPECT_TRUE(parseHouseAds(nlohmann::json{{"ads", {{{"title", title}}}}}, "test").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_LT(log.lines()[0].size(), 300u);
}

TEST_F(HouseAdsTest, AListOfOneAdWithOnePictureAlwaysShowsIt) {
    std::vector<MyAd> ads = parseHouseAds(
        nlohmann::json::parse(
            R"({"ads": [{"title": "only", "images": ["HouseAds/Star"], "link": "https://a.example",
                         "starRating": 4.5}]})"),
        "test");
    ASSERT_EQ(ads.size(), 1u);
    auto* panel = scene().createObject("Panel")->addComponent<MyInterstitialAdUI>();
    panel->SetMyAds(ads);
    // Five loads in a row, because a choice that avoided repeating the last ad or picture would
    // have nothing left to pick from the second load on.
    for (int i = 0; i < 5; ++i) {
        panel->Load();
        ASSERT_NE(panel->shownAd(), nullptr);
        EXPECT_EQ(panel->shownAd()->title, "only");
        EXPECT_EQ(panel->link, "https://a.example");
    }
}

}  // namespace
}  // namespace fizzle
