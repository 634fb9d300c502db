#include "game/ui/home/ResourceNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizationText.h"
#include "game/localization/TextExtension.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

// The notice template's own texts, replaced by ours.
constexpr std::string_view kTemplateTitleKey = "no_internet_title";
constexpr std::string_view kTemplateMessageKey = "no_internet_des";

ResourceNotice::Message damagedMessage(std::string_view textKey) {
    return {std::string(ResourceNotice::kTitleKey), std::string(textKey), {}};
}

bool isCatalogLevel(const std::string& scene) {
    for (const auto& section : LevelManager::levelData()) {
        for (int level = 0; level < section.levelCount(); ++level) {
            if (section.levelSceneName(level) == scene) return true;
        }
    }
    return false;
}

}  // namespace

void ResourceNotice::watch(fz::SceneManager& scenes) {
    scenes.addLoadFailedListener(
        [&scenes](const std::string& scene) { onSceneLoadFailed(scenes, scene); });
    scenes.addLoadedListener([&scenes](const std::string& name) {
        onSceneLoaded(scenes, fz::Engine::current().scene(), name);
    });
}

void ResourceNotice::onSceneLoaded(fz::SceneManager& scenes, fz::Scene& scene,
                                   const std::string& name) {
    if (!levelIsWhole || !isCatalogLevel(name) || levelIsWhole(scene)) return;
    fz::logError("the game's resources are damaged: level '{}' lacks parts it needs", name);
    // Nothing in it can be played: the home screen takes its place and says why.
    pending_ = damagedMessage(kSceneKey);
    scenes.requestLoad(kFallbackScene);
}

void ResourceNotice::onSceneLoadFailed(fz::SceneManager& scenes, const std::string& scene) {
    fz::logError("the game's resources are damaged: scene '{}' cannot be loaded", scene);
    // A failed first scene leaves nothing on screen: the home screen takes its place. A failed
    // home screen has nothing to fall back to and stays with what there is.
    if (scenes.activeSceneName().empty() && scene != kFallbackScene) {
        pending_ = damagedMessage(kSceneKey);
        scenes.requestLoad(kFallbackScene);
        return;
    }
    raise(kSceneKey);
}

void ResourceNotice::raise(std::string_view messageKey, std::string_view titleKey) {
    raise(Message{std::string(titleKey), std::string(messageKey), {}});
}

void ResourceNotice::raise(Message message) {
    if (!show(message)) pending_ = std::move(message);
}

bool ResourceNotice::showOnHome() {
    if (!pending_ && LevelManager::getSectionCount() == 0) {
        fz::logError("the level catalog holds no level");
        pending_ = damagedMessage(kCatalogKey);
    }
    if (!pending_ || !show(*pending_)) return false;
    pending_.reset();
    return true;
}

bool ResourceNotice::isShowing() {
    Dialog* dialog = shown_.get();
    return dialog && !dialog->isClosed();
}

void ResourceNotice::reset() {
    shown_.reset();
    pending_.reset();
    lastShown_.clear();
}

bool ResourceNotice::show(const Message& message) {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || !dialogs->canShow(DialogType::noInternet)) return false;
    Dialog* dialog = dialogs->GetDialog(DialogType::noInternet, "resources");
    if (!dialog) return false;
    for (auto* text : dialog->gameObject().getComponentsInChildren<LocalizationText>(true)) {
        if (text->key == kTemplateTitleKey) {
            text->key = message.titleKey;
            text->setLocalizeText();
        } else if (text->key == kTemplateMessageKey) {
            text->key = message.textKey;
            text->setLocalizeText();
            if (!message.value.empty()) {
                TextExtension::SetLocalizedText(
                    text->getComponent<fz::Text>(),
                    LocalizationManager::instance().getLocalizeStringFormat(message.textKey,
                                                                            message.value));
            }
        }
    }
    // Over whatever is open (a result dialog whose next level failed to load, say).
    dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
    shown_ = dialog;
    lastShown_ = message.textKey;
    return true;
}

}  // namespace fizzle
