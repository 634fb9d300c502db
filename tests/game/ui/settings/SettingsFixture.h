#pragma once

#include "tests/game/ui/DialogProbe.h"

// Shared by the settings, shop and switch tests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MessageManager.h"
#include "game/levels/SceneAnimCoverManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationText.h"
#include "tests/game/ui/DialogWinFixture.h"

namespace fizzle::test {

// Counts the publishes of one bus event while it lives.
class EventCount {
public:
    explicit EventCount(MessageManager::Event event) : event_(event) {
        MessageManager::instance().Subscribe(event_, this, &EventCount::onEvent);
    }
    ~EventCount() { MessageManager::instance().Unsubscribe(event_, this, &EventCount::onEvent); }
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;

    int count = 0;

private:
    void onEvent() { ++count; }
    MessageManager::Event event_;
};

// A menu screen as the game ships its dialogs: the settings, the shop and the two notices,
// in English, over a canvas with one localized caption ("Behind/Play"), with a scene cover
// without an animation (a scene change happens in the frame it is asked for). The shop's
// video button is the stand-in whose click is a video watched to the end.
class SettingsTest : public DialogTest, public DialogProbe {
protected:
    SettingsTest() {
        fz::Resources::setRoot(FIZZLE_ASSET_DIR);
        registerWatchedVideoButton();
        LocalizationManager::resetForTests();
        PrefManager::setSoundEnable(true);
        PrefManager::setBgMusiceEnable(true);
        for (const char* name : {"PrivacyPolicy", "Home"}) {
            fz::SceneManager::registerBuilder(name, [](fz::Scene&) {});
        }
        scene().createObject("Cover")->addComponent<SceneAnimCoverManager>();
        auto* dialogs = scene().createObject("Dialogs")->addComponent<DialogController>();
        dialogs->baseDialogs.resize(kDialogTypeCount);
        use(*dialogs, DialogType::setting, "Prefabs/Dialogs/DialogSetting");
        use(*dialogs, DialogType::shop, "Prefabs/Dialogs/DialogShop");
        use(*dialogs, DialogType::noInternet, "Prefabs/Dialogs/DialogNoInternet");
        use(*dialogs, DialogType::videoLoading, "Prefabs/Dialogs/DialogVideoLoading");

        fz::GameObject* behind = scene().createObject("Behind");
        behind->addComponent<fz::Canvas>();
        fz::GameObject* play = scene().createObject("Play", &behind->transform());
        fz::rectTransformOf(*play).setSize({400.0f, 100.0f});
        play->addComponent<fz::Text>()->setFontSize(48);
        auto* caption = play->addComponent<LocalizationText>();
        caption->key = "btn_play";  // after its awake, which showed the empty key
        caption->setLocalizeText();
        behindText = play->getComponent<fz::Text>();
        frames(1);
    }
    ~SettingsTest() override {
        scene().destroyAll();
        fz::SceneManager::clearBuilders();
        LocalizationManager::resetForTests();
    }

    static void use(DialogController& c, DialogType type, std::string path) {
        c.baseDialogs[static_cast<size_t>(type)].path = std::move(path);
    }
    // Opens a kind the way a scene button does, and lets it start.
    template <class T>
    T& open(DialogType type) {
        auto* dialog = dynamic_cast<T*>(show(type, DialogShow::REPLACE_CURRENT, "click"));
        EXPECT_NE(dialog, nullptr);
        frames(1);
        return *dialog;
    }

    static const fz::Sprite* pictureOf(const fz::Image* image) {
        return image ? image->activeSprite().get() : nullptr;
    }
    // The sprite a path names, as the templates load it.
    static const fz::Sprite* sprite(const char* path) { return fz::Sprite::load(path).get(); }
    int effects(const char* clip) const { return audio->count(fz::AudioEvent::Kind::Effect, clip); }

    fz::Ref<fz::Text> behindText;
};

}  // namespace fizzle::test
