#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationText.h"
#include "tests/support/EngineFixture.h"

// Every text a player reads fits its box in every language: each shipped template and menu
// scene is built, and each of its localized texts is laid out with every language's string.
// A text set in code is checked with the string it is given there (the table below).
namespace fizzle {
namespace {

namespace fs = std::filesystem;

const fs::path kAssetDir{FIZZLE_ASSET_DIR};

// A text a screen composes in code: the file and object it lives in, its key, and the longest
// value the game puts into the key's "{0}" (empty: the key's text alone).
struct CodeText {
    const char* file;
    const char* object;
    const char* key;
    const char* value;
};
const CodeText kCodeTexts[] = {
    {"Prefabs/Dialogs/DialogWin", "Panel/Ribbon/Title", "LEVEL_dialog_title", "60"},
    {"Prefabs/Dialogs/DialogFail", "Panel/Ribbon/Title", "LEVEL_dialog_title", "60"},
    {"Prefabs/Dialogs/DialogPause", "Panel/Ribbon/Title", "LEVEL_dialog_title", "60"},
    {"Prefabs/HUD/LevelHud", "clockPanel/timeLeft", "time", "15"},
};

// A text a screen sets in code to one of a fixed set of strings, the same in every language.
struct NamedText {
    const char* file;
    const char* object;
};
// The language button shows the current language's own name.
const NamedText kLanguageNames[] = {
    {"Prefabs/Dialogs/DialogSetting", "Panel/Language/Label"},
};

struct Checked {
    std::string where;  // file and object path, for the message
    fz::Ref<fz::Text> text;
    std::string key;
    std::string value;  // for "{0}"; empty for a plain key
};

std::string pathOf(const fz::GameObject& object) {
    std::string path = object.name();
    for (const fz::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

class TextFitTest : public fz::test::EngineTest {
protected:
    TextFitTest() {
        fz::Resources::setRoot(kAssetDir);
        fz::Preferences::resetGlobal();
        LevelManager::resetForTests();
        LocalizationManager::resetForTests();
    }
    ~TextFitTest() override {
        scene().destroyAll();
        LocalizationManager::resetForTests();
        LevelManager::resetForTests();
        fz::Preferences::resetGlobal();
    }

    static bool isLevelScene(const std::string& name) {
        for (const auto& section : LevelManager::levelData()) {
            for (int level = 0; level < section.levelCount(); ++level) {
                if (section.levelSceneName(level) == name) return true;
            }
        }
        return false;
    }

    // Every template, and every scene that is not a level (a level's texts are its
    // templates').
    std::vector<std::string> shippedFiles() const {
        std::vector<std::string> files;
        for (const char* folder : {"Prefabs", "Scenes"}) {
            for (const auto& entry : fs::recursive_directory_iterator(kAssetDir / folder)) {
                if (entry.path().extension() != ".json") continue;
                std::string resource =
                    fs::relative(entry.path(), kAssetDir).replace_extension().generic_string();
                if (resource.starts_with("Scenes/Base/")) continue;
                if (resource.starts_with("Scenes/") && isLevelScene(resource.substr(7))) continue;
                files.push_back(resource);
            }
        }
        return files;
    }

    fz::GameObject* build(const std::string& resource) {
        if (resource.starts_with("Prefabs/"))
            return fz::SceneLoader::instantiate(scene(), resource, {0, 0});
        auto json = fz::Resources::loadJson(resource);
        if (json) fz::SceneLoader::buildScene(scene(), *json, resource);
        return nullptr;
    }
};

TEST_F(TextFitTest, EveryShippedTextFitsItsBoxInEveryLanguage) {
    std::vector<Checked> texts;
    std::set<const LocalizationText*> seen;
    for (const std::string& file : shippedFiles()) {
        build(file);
        for (LocalizationText* localized : scene().findObjectsOfType<LocalizationText>(true)) {
            if (!seen.insert(localized).second) continue;
            auto* text = localized->getComponent<fz::Text>();
            if (!text) continue;
            texts.push_back(
                {file + ": " + pathOf(localized->gameObject()), text, localized->key, ""});
        }
    }
    ASSERT_FALSE(texts.empty());
    for (const CodeText& code : kCodeTexts) {
        fz::GameObject* root = fz::SceneLoader::instantiate(scene(), code.file, {0, 0});
        ASSERT_NE(root, nullptr) << code.file;
        fz::Transform* found = root->transform().find(code.object);
        ASSERT_NE(found, nullptr) << code.file << " has no " << code.object;
        auto* text = found->gameObject().getComponent<fz::Text>();
        ASSERT_NE(text, nullptr) << code.file << ": " << code.object;
        texts.push_back({std::string(code.file) + ": " + code.object, text, code.key, code.value});
    }

    LocalizationManager& texts_ = LocalizationManager::instance();
    for (const Language& language : LocalizationManager::languages()) {
        texts_.setLanguage(language.identifier);
        for (Checked& checked : texts) {
            fz::Text* text = checked.text.get();
            if (!text || checked.key.empty()) continue;
            if (!checked.value.empty()) {
                text->setText(texts_.getLocalizeStringFormat(checked.key, checked.value));
            } else {
                text->setText(texts_.getLocalizeString(checked.key));
            }
            EXPECT_FALSE(text->overflows())
                << checked.where << " (" << checked.key << ") in " << language.identifier << ": \""
                << text->text() << "\" needs " << text->preferredSize().x << " x "
                << text->preferredSize().y << " at size " << text->fittedFontSize();
        }
    }
}

TEST_F(TextFitTest, EveryLanguageNameFitsTheLanguageButton) {
    for (const NamedText& named : kLanguageNames) {
        fz::GameObject* root = fz::SceneLoader::instantiate(scene(), named.file, {0, 0});
        ASSERT_NE(root, nullptr) << named.file;
        fz::Transform* found = root->transform().find(named.object);
        ASSERT_NE(found, nullptr) << named.file << " has no " << named.object;
        auto* text = found->gameObject().getComponent<fz::Text>();
        ASSERT_NE(text, nullptr) << named.file << ": " << named.object;
        for (const Language& language : LocalizationManager::languages()) {
            text->setText(std::string(language.displayName));
            EXPECT_FALSE(text->overflows())
                << named.file << ": " << named.object << " \"" << text->text() << "\" needs "
                << text->preferredSize().x << " x " << text->preferredSize().y << " at size "
                << text->fittedFontSize();
        }
    }
}

}  // namespace
}  // namespace fizzle
