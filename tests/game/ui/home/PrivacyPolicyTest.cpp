/*
 * Runs the shipped consent scene through real button presses and checks the three things it can
 * affect: the scene that follows, the number stored under PRIVACYPPSKEY and the addresses handed
 * to the browser list. A stored value has to be in place before start(), because the choice
 * between asking and going home is already visible after the scene's first frame. Scene changes go
 * through the cover, so a test calls settle() before it trusts active(). The parameterised suites
 * reuse the same fixture to go through stored values and policy addresses.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Preferences.h"
#include "engine/ui/Text.h"
#include "game/core/PrefManager.h"
#include "game/ui/home/PrivacyPolicyManager.h"
#include "tests/game/ui/home/HomeFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

constexpr const char* kPanel = "PrivacyUI/Consent";
constexpr const char* kAccept = "PrivacyUI/Consent/Panel/accept";
constexpr const char* kView = "PrivacyUI/Consent/Panel/view";

class PrivacyPolicyTest : public test::MenuSceneTest {
protected:
    PrivacyPolicyManager& manager() {
        auto* found = scene().findObjectOfType<PrivacyPolicyManager>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A missing object or component gives a marker with the path in it, so a failed comparison
    // names what was not found instead of showing a bare empty string.
    std::string textAt(std::string_view path) {
        fz::GameObject* object = find(path);
        auto* text = object ? object->getComponent<fz::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
};

TEST_F(PrivacyPolicyTest, FreshDataShowsTheSilentConsentPanelAndAcceptingGoesHomeStoringZero) {
    start("PrivacyPolicy");
    ASSERT_TRUE(shown(kPanel));
    EXPECT_EQ(textAt("PrivacyUI/Consent/Panel/Ribbon/Title"), "PRIVACY POLICY");
    EXPECT_EQ(textAt(std::string(kAccept) + "/Label"), "ACCEPT");
    EXPECT_EQ(textAt(std::string(kView) + "/Label"), "READ POLICY");
    EXPECT_FALSE(shown("PrivacyUI/Consent/Panel/Close")) << "consent cannot be dismissed";
    EXPECT_TRUE(audio->clips(Kind::MusicStart).empty()) << "the consent screen is silent";
    // 90 frames outlast a whole cover change, so a scene that left by itself would have arrived
    // elsewhere by now.
    settle();
    EXPECT_EQ(active(), "PrivacyPolicy") << "the panel waits for the player";
    EXPECT_FALSE(fz::Preferences::global().hasKey("PRIVACYPPSKEY")) << "nothing stored yet";

    press(kAccept);
    // Read with no frame in between: the press itself must store the 0, before the cover has begun
    // to move.
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), 0);
    settle();
    EXPECT_EQ(active(), "Home");
    // The default of 1 differs from the expected 0, so a key that was never written fails here
    // instead of passing by accident.
    EXPECT_EQ(fz::Preferences::global().getInt("PRIVACYPPSKEY", 1), 0);
}

TEST_F(PrivacyPolicyTest, AskingAgainFromTheSettingsSilencesTheMusic) {
    PrefManager::setPrivacyPolicyAccepted();
    start("Home");
    ASSERT_EQ(audio->count(Kind::MusicStart, "bg_gameplay"), 1);
    // Puts back the value that asks; with the 0 stored above, the consent scene would go straight
    // home again.
    PrefManager::setPrivacyPolicyKey();
    SceneAnimCoverManager::request("PrivacyPolicy");
    settle();
    ASSERT_EQ(active(), "PrivacyPolicy");
    EXPECT_TRUE(shown(kPanel));
    ASSERT_FALSE(audio->events().empty());
    // The last event of all must be the stop, so music that started again after it would fail as
    // well.
    EXPECT_EQ(audio->events().back().kind, Kind::MusicStop);
}

// The stored value and whether the panel asks: only 1, or nothing, asks.
struct StoredConsent {
    int value;
    bool asks;
};

class PrivacyConsentValue : public PrivacyPolicyTest,
                            public ::testing::WithParamInterface<StoredConsent> {};

TEST_P(PrivacyConsentValue, OnlyOneAsksEveryOtherValueGoesHomeAtOnce) {
    // Written before the scene loads, since the panel is checked one frame later.
    fz::Preferences::global().setInt("PRIVACYPPSKEY", GetParam().value);
    start("PrivacyPolicy");
    EXPECT_EQ(shown(kPanel), GetParam().asks);
    settle();
    EXPECT_EQ(active(), GetParam().asks ? "PrivacyPolicy" : "Home");
    if (!GetParam().asks) {
        EXPECT_FALSE(shown(kPanel)) << "never shown on the way";
    }
    // Going home without asking must leave the number alone: a stored 2 stays 2 and is not turned
    // into the 0 that accepting writes.
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), GetParam().value) << "the choice is kept";
}

INSTANTIATE_TEST_SUITE_P(Values, PrivacyConsentValue,
                         ::testing::Values(StoredConsent{1, true}, StoredConsent{0, false},
                                           StoredConsent{2, false}, StoredConsent{-1, false},
                                           StoredConsent{1000, false}));

TEST_F(PrivacyPolicyTest, EachPressOfViewOpensThePolicyPageOnce) {
    start("PrivacyPolicy");
    press(kView);
    press(kView);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], manager().PrivacyURL);
    // A search limited to position 0 can only match at the front, so a result of 0 means the
    // address begins with https.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
    frames(30);
    EXPECT_EQ(active(), "PrivacyPolicy") << "reading the policy is not consent";
    // The getter still gives 1, the value that asks, so the next visit would show the panel again.
    EXPECT_EQ(PrefManager::getPrivacyPolicyKey(), 1);
}

class PrivacyUrl : public PrivacyPolicyTest,
                   public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(PrivacyUrl, OnlyWebAddressesReachTheBrowser) {
    start("PrivacyPolicy");
    auto [url, opens] = GetParam();
    // Changed after the scene has started, so the address must be read at the press and not kept
    // from loading.
    manager().PrivacyURL = url;
    // Emptied so that a "refused" line found below can only come from this press.
    log.clear();
    press(kView);
    EXPECT_EQ(opened.size(), opens ? 1u : 0u) << url;
    // Checked both ways: a refused address must leave a line in the log, and an opened one must
    // not.
    EXPECT_EQ(log.contains("refused"), !opens) << url;
}

INSTANTIATE_TEST_SUITE_P(Addresses, PrivacyUrl,
                         ::testing::Values(std::pair{"https://fizzle.example.com/privacy", true},
                                           std::pair{"http://fizzle.example.com/privacy", true},
                                           std::pair{"file:///etc/passwd", false},
                                           std::pair{"javascript:alert(1)", false},
                                           std::pair{"", false},
                                           std::pair{"www.example.com/privacy", false},
                                           std::pair{"intent://settings#Intent;end", false}));

TEST_F(PrivacyPolicyTest, AcceptingTwiceLoadsHomeOnce) {
    start("PrivacyPolicy");
    std::vector<std::string> loads;
    // Added after start(), so the load of the consent scene itself is not in the list.
    engine().sceneManager().addLoadedListener(
        [&](const std::string& name) { loads.push_back(name); });
    press(kAccept);
    frames(2);
    // press() requires the button to be present and active, so this second tap lands while the
    // change to Home is still on its way.
    press(kAccept);
    settle();
    EXPECT_EQ(loads, std::vector<std::string>{"Home"});
}

}  // namespace
}  // namespace fizzle
