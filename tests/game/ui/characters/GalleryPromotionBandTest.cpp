#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/core/PrefManager.h"
#include "tests/game/ui/characters/CharactersFixture.h"

namespace fizzle::test {
namespace {

// The gallery's promotion section takes a band at the top of the panel; once it goes, the band
// goes with it, as in a gallery opened without the promotion.
class GalleryPromotionBandTest : public CharactersTest {
protected:
    static fz::Vec2 panelSize(DialogCharactor& gallery) {
        return gallery.panelRect ? gallery.panelRect->sizeDelta() : fz::Vec2{};
    }
    // The panel of a gallery opened with no promotion on offer.
    fz::Vec2 sizeWithoutPromotion() {
        DialogCharactor& plain = openGallery();
        EXPECT_FALSE(plain.promoteObj->activeSelf());
        fz::Vec2 size = panelSize(plain);
        plain.Close();
        settle();
        return size;
    }
};

TEST_F(GalleryPromotionBandTest, BuyingThePromotedHeroInTheOpenGalleryClosesItsBand) {
    fz::Vec2 compact = sizeWithoutPromotion();
    beginPromotion();
    PrefManager::setCoin(100000);
    DialogCharactor& gallery = openGallery();
    ASSERT_TRUE(gallery.promoteObj->activeSelf());
    EXPECT_FLOAT_EQ(panelSize(gallery).y, compact.y + gallery.compactBy) << "room for it";

    tap(*item(gallery, "5"));
    settle();
    EXPECT_FALSE(gallery.promoteObj->activeSelf());
    EXPECT_FLOAT_EQ(panelSize(gallery).y, compact.y) << "no blank band where it was";
    EXPECT_FLOAT_EQ(panelSize(gallery).x, compact.x);
}

TEST_F(GalleryPromotionBandTest, ThePromotionVideoClosesTheBandOnce) {
    fz::Vec2 compact = sizeWithoutPromotion();
    beginPromotion();
    DialogCharactor& gallery = openGallery();
    press(gallery, "Panel/Promote/Video");
    frames(1);
    // The same event again (a second panel's grant, a repeated report) changes nothing more.
    gallery.onPromoteManCoinUnlock();
    settle();
    EXPECT_FALSE(gallery.promoteObj->activeSelf());
    EXPECT_FLOAT_EQ(panelSize(gallery).y, compact.y);
}

}  // namespace
}  // namespace fizzle::test
