#include "game/ui/home/ResourceNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "game/levels/LevelManager.h"
#include "game/localization/LocalizationText.h"
#include "game/ui/DialogController.h"

namespace fizzle {

namespace {

// The notice template's own texts, replaced by ours.
constexpr std::string_view kTemplateTitleKey = "no_internet_title";
constexpr std::string_view kTemplateMessageKey = "no_internet_des";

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
    pending_ = kSceneKey;
    scenes.requestLoad(kFallbackScene);
}

void ResourceNotice::onSceneLoadFailed(fz::SceneManager& scenes, const std::string& scene) {
    fz::logError("the game's resources are damaged: scene '{}' cannot be loaded", scene);
    // A failed first scene leaves nothing on screen: the home screen takes its place. A failed
    // home screen has nothing to fall back to and stays with what there is.
    if (scenes.activeSceneName().empty() && scene != kFallbackScene) {
        pending_ = kSceneKey;
        scenes.requestLoad(kFallbackScene);
        return;
    }
    raise(kSceneKey);
}

void ResourceNotice::raise(std::string_view messageKey) {
    if (!show(messageKey)) pending_ = messageKey;
}

bool ResourceNotice::showOnHome() {
    if (pending_.empty() && LevelManager::getSectionCount() == 0) {
        fz::logError("the level catalog holds no level");
        pending_ = kCatalogKey;
    }
    if (pending_.empty() || !show(pending_)) return false;
    pending_.clear();
    return true;
}

void ResourceNotice::reset() {
    pending_.clear();
    lastShown_.clear();
}

bool ResourceNotice::show(std::string_view messageKey) {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs || !dialogs->canShow(DialogType::noInternet)) return false;
    Dialog* dialog = dialogs->GetDialog(DialogType::noInternet, "resources");
    if (!dialog) return false;
    for (auto* text : dialog->gameObject().getComponentsInChildren<LocalizationText>(true)) {
        if (text->key == kTemplateTitleKey) {
            text->key = kTitleKey;
        } else if (text->key == kTemplateMessageKey) {
            text->key = messageKey;
        } else {
            continue;
        }
        text->setLocalizeText();
    }
    // Over whatever is open (a result dialog whose next level failed to load, say).
    dialogs->ShowDialog(dialog, DialogShow::OVER_CURRENT);
    lastShown_ = messageKey;
    return true;
}

}  // namespace fizzle
