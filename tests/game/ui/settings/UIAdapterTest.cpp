#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/window/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/settings/UIAdapter.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

// A panel with its own offsets under a full-screen canvas, on a phone with a notch at the
// top and a home bar at the bottom.
class UIAdapterTest : public fz::test::EngineTest {
protected:
    static constexpr fz::ScreenRect kNotched{0.0f, 64.0f, 720.0f, 1136.0f};  // pixels

    UIAdapterTest() {
        fz::Screen::reset();
        fz::Screen::setSafeArea(kNotched);
        fz::GameObject* canvas = scene().createObject("Canvas");
        canvas->addComponent<fz::Canvas>();
        panel = scene().createObject("Panel", &canvas->transform());
        rect().setSizeDelta({-20.0f, -10.0f});
        rect().setAnchoredPosition({0.0f, -5.0f});
    }
    ~UIAdapterTest() override { fz::Screen::reset(); }

    fz::RectTransform& rect() { return fz::rectTransformOf(*panel); }
    UIAdapter& adapt() {
        auto* adapter = panel->addComponent<UIAdapter>();
        frames(1);
        return *adapter;
    }
    void expectAnchors(fz::Vec2 min, fz::Vec2 max) {
        EXPECT_NEAR(rect().anchorMin().x, min.x, 1e-5f);
        EXPECT_NEAR(rect().anchorMin().y, min.y, 1e-5f);
        EXPECT_NEAR(rect().anchorMax().x, max.x, 1e-5f);
        EXPECT_NEAR(rect().anchorMax().y, max.y, 1e-5f);
    }

    fz::GameObject* panel = nullptr;
};

TEST_F(UIAdapterTest, FitsThePanelToTheSafeAreaAndKeepsItsOffsets) {
    UIAdapter& adapter = adapt();
    EXPECT_EQ(adapter.safeArea, kNotched);
    expectAnchors({0.0f, 64.0f / 1280.0f}, {1.0f, 1200.0f / 1280.0f});
    EXPECT_EQ(rect().sizeDelta(), fz::Vec2(-20.0f, -10.0f));
    EXPECT_EQ(rect().anchoredPosition(), fz::Vec2(0.0f, -5.0f));

    // The panel spans the safe area of its full-screen parent, less its own offsets.
    fz::Rect parent = rect().parentRect();
    fz::Rect own = rect().rect();
    EXPECT_NEAR(own.height, parent.height * 1136.0f / 1280.0f - 10.0f, 0.5f);
    EXPECT_NEAR(own.width, parent.width - 20.0f, 0.5f);
}

TEST_F(UIAdapterTest, FollowsAChangeOfTheSafeAreaWithinOneFrame) {
    UIAdapter& adapter = adapt();
    // The device turned: the notch is now on the left of a landscape screen.
    fz::Screen::setSize({1280.0f, 720.0f});
    fz::Screen::setSafeArea({80.0f, 0.0f, 1120.0f, 720.0f});
    frames(1);
    EXPECT_EQ(adapter.lastSafeArea, (fz::ScreenRect{80.0f, 0.0f, 1120.0f, 720.0f}));
    EXPECT_EQ(adapter.safeArea, adapter.lastSafeArea);
    expectAnchors({80.0f / 1280.0f, 0.0f}, {1200.0f / 1280.0f, 1.0f});

    // No cut-out any more: the whole screen.
    fz::Screen::setSafeArea({});
    frames(1);
    expectAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
}

TEST_F(UIAdapterTest, EnablingAgainAppliesTheCurrentSafeArea) {
    adapt();
    panel->setActive(false);
    fz::Screen::setSafeArea({0.0f, 0.0f, 720.0f, 1180.0f});
    rect().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel->setActive(true);
    expectAnchors({0.0f, 0.0f}, {1.0f, 1180.0f / 1280.0f});
}

}  // namespace
}  // namespace fizzle
