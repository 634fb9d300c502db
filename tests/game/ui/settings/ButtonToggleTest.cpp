/*
 * Checks the on/off switches by building each one from a JSON template, clicking its button and
 * reading back its state, picture, stored setting and audio events. The base ButtonToggle flips
 * only itself, while ButtonToggleSound and ButtonToggleBgMusic also read and write a PrefManager
 * setting. StoredSwitch runs the same checks on both of these with either stored value. A setting
 * has to be stored before its switch is built, because the switch takes its first state from
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/SoundManager.h"
#include "game/ui/settings/ButtonToggle.h"
#include "tests/game/ui/settings/SettingsFixture.h"

namespace fizzle {
namespace {

using Kind = fz::AudioEvent::Kind;

constexpr const char* kOn = "Sprites/Common/btn_sound_on";
constexpr const char* kOff = "Sprites/Common/btn_sound_off";

// Switches as a template writes them, on a canvas.
class ButtonToggleTest : public test::SettingsTest {
protected:
    // A switch of `type` with an image (unless `withImage` is false) and its template fields.
    template <class T>
    T& makeSwitch(const char* type, bool withImage = true, bool isOn = false) {
        nlohmann::json components = nlohmann::json::array();
        components.push_back({{"type", "RectTransform"}, {"sizeDelta", {136, 136}}});
        // The coin sprite is neither kOn nor kOff, so a test that then sees one of those two knows
        // the switch has set its picture itself.
        if (withImage) components.push_back({{"type", "Image"}, {"sprite", "Sprites/Common/coin"}});
        components.push_back({{"type", "Button"}});
        components.push_back({{"type", type}, {"on", kOn}, {"off", kOff}, {"isOn", isOn}});
        nlohmann::json file = {
            {"objects",
             {{{"name", "Switches"},
               {"components", {{{"type", "Canvas"}}}},
               {"children", {{{"name", "Switch"}, {"components", components}}}}}}}};
        // A new screen: the previous switch goes.
        if (fz::GameObject* old = scene().find("Switches")) scene().destroy(old);
        fz::SceneLoader::buildScene(scene(), file, "switch");
        frames(1);
        // The lookup goes by type and not by name, so the earlier switch has to be gone by now or
        // it could be returned instead.
        auto* toggle = scene().findObjectOfType<T>();
        EXPECT_NE(toggle, nullptr);
        return *toggle;
    }
    // The click goes through the Button, so the link from button to switch is tested along with
    // the flip.
    static void tap(ButtonToggle& toggle) { toggle.getComponent<fz::Button>()->click(); }
    static const fz::Sprite* shows(ButtonToggle& toggle) {
        return pictureOf(toggle.getComponent<fz::Image>());
    }
};

// The base switch: a tap flips it and its picture; it stores nothing.
TEST_F(ButtonToggleTest, ATapFlipsTheStateAndItsPicture) {
    ButtonToggle& toggle = makeSwitch<ButtonToggle>("ButtonToggle", true, true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(shows(toggle), sprite(kOn)) << "the template's state is shown from the start";
    tap(toggle);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(shows(toggle), sprite(kOff));
    toggle.setIsOn(true);
    EXPECT_EQ(shows(toggle), sprite(kOn));
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
}

// `type` is the component name written into the template; isSound() also uses it to pick the
// setting to compare with.
struct StoredCase {
    const char* type;
    bool stored;
};

class StoredSwitch : public ButtonToggleTest, public ::testing::WithParamInterface<StoredCase> {
protected:
    // The std::string makes this compare characters; two plain `const char*` values would be
    // compared by address.
    bool isSound() const { return std::string(GetParam().type) == "ButtonToggleSound"; }
    bool setting() const {
        return isSound() ? PrefManager::isSoundEnable() : PrefManager::isBgMusiceEnable();
    }
    void store(bool on) const {
        isSound() ? PrefManager::setSoundEnable(on) : PrefManager::setBgMusiceEnable(on);
    }
};

TEST_P(StoredSwitch, StartsFromTheStoredSettingWhateverTheTemplateSays) {
    // With `stored` true the template says isOn false, and the switch must still come up on with
    // the kOn picture; the other cases mirror this.
    store(GetParam().stored);
    // The template's isOn is the opposite of what is stored.
    ButtonToggle& toggle = makeSwitch<ButtonToggle>(GetParam().type, true, !GetParam().stored);
    EXPECT_EQ(toggle.IsOn(), GetParam().stored);
    EXPECT_EQ(shows(toggle), sprite(GetParam().stored ? kOn : kOff));
}

TEST_P(StoredSwitch, ATapStoresTheSettingAndANewRunKeepsIt) {
    fz::test::TempDir data;
    // The store is opened before store() writes, so the setting lands under this path. `data` has
    // to live until the reopening below reads the same path.
    ASSERT_TRUE(fz::Preferences::openGlobal(data.path()));
    store(GetParam().stored);
    ButtonToggle& toggle = makeSwitch<ButtonToggle>(GetParam().type);
    tap(toggle);
    EXPECT_EQ(setting(), !GetParam().stored);
    EXPECT_EQ(shows(toggle), sprite(!GetParam().stored ? kOn : kOff));

    // Dropping the open store first means the next read can come only from what was kept on disk,
    // not from values still in memory.
    fz::Preferences::resetGlobal();
    ASSERT_TRUE(fz::Preferences::openGlobal(data.path()));
    EXPECT_EQ(setting(), !GetParam().stored);
    // With `stored` false the tap leaves the setting true, while the template's isOn defaults to
    // false here, so that case proves the new switch reads the store and not its template.
    ButtonToggle& next = makeSwitch<ButtonToggle>(GetParam().type);
    EXPECT_EQ(next.IsOn(), !GetParam().stored) << "the switch of a new scene shows it";
}

// Both values for both types make the tap go from on to off as well as from off to on.
INSTANTIATE_TEST_SUITE_P(Settings, StoredSwitch,
                         ::testing::Values(StoredCase{"ButtonToggleSound", true},
                                           StoredCase{"ButtonToggleSound", false},
                                           StoredCase{"ButtonToggleBgMusic", true},
                                           StoredCase{"ButtonToggleBgMusic", false}));

TEST_F(ButtonToggleTest, TheSoundSwitchMutesEffectsAtOnce) {
    ButtonToggle& toggle = makeSwitch<ButtonToggleSound>("ButtonToggleSound");
    // Counting starts at zero here. The first tap mutes, so the first coins sound leaves the count
    // at 0; the second tap unmutes, and the next one brings it to 1.
    audio->clearEvents();
    tap(toggle);
    SoundManager::Instance().playSound(SoundManager::Sound::coins);
    EXPECT_EQ(effects("coins"), 0);
    tap(toggle);
    SoundManager::Instance().playSound(SoundManager::Sound::coins);
    EXPECT_EQ(effects("coins"), 1);
    EXPECT_FALSE(audio->isMusicPlaying()) << "the sound switch leaves the music alone";
}

TEST_F(ButtonToggleTest, TheMusicSwitchStopsAndStartsTheMusicAtOnce) {
    // The music has to be running for the tap to stop it. This is also the first of the two
    // MusicStart events counted at the end; the second tap makes the other.
    SoundManager::Instance().playBg();
    ButtonToggle& toggle = makeSwitch<ButtonToggleBgMusic>("ButtonToggleBgMusic");
    ASSERT_TRUE(toggle.IsOn());
    tap(toggle);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(PrefManager::isSoundEnable()) << "the music switch leaves the effects alone";
    tap(toggle);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->count(Kind::MusicStart, "bg_gameplay"), 2);
}

TEST_F(ButtonToggleTest, ASwitchWithoutAnImageStillSwitchesAndSaysWhy) {
    // The capture has to exist before the switch is built, since the message is logged by the time
    // makeSwitch returns.
    fz::LogCapture log;
    ButtonToggle& toggle = makeSwitch<ButtonToggleSound>("ButtonToggleSound", false);
    EXPECT_TRUE(log.contains("no image"));
    tap(toggle);
    EXPECT_FALSE(PrefManager::isSoundEnable());
}

}  // namespace
}  // namespace fizzle
