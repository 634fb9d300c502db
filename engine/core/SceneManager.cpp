#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace fz {

std::map<std::string, SceneManager::Builder>& SceneManager::builders() {
    static std::map<std::string, Builder> registered;
    return registered;
}

void SceneManager::loadScene(const std::string& name) {
    Engine::current().sceneManager().requestLoad(name);
}

void SceneManager::registerBuilder(const std::string& name, Builder builder) {
    builders()[name] = std::move(builder);
}

void SceneManager::clearBuilders() {
    builders().clear();
}

void SceneManager::processPendingLoad() {
    if (!pending_) return;
    std::string name = std::move(*pending_);
    // Cleared before the load, so a request made by a builder or listener during it stays pending
    // for the next call.
    pending_.reset();
    loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
    auto builder = builders().find(name);
    std::optional<nlohmann::json> file;
    if (builder == builders().end()) {
        file = Resources::loadJson("Scenes/" + name);
        if (!file) {
            logError("scene '{}' does not exist; staying in '{}'", name, active_);
            loadFailed_.invoke(name);  // a listener may ask for another scene
            return false;
        }
        if (!SceneLoader::fitsLimits(*file, "Scenes/" + name)) {
            logError("scene '{}' is damaged; staying in '{}'", name, active_);
            loadFailed_.invoke(name);
            return false;
        }
    }
    Scene& scene = engine_.scene();
    scene.unloadSceneObjects();
    active_ = name;
    engine_.markLevelLoaded();
    {
        Scene::BuildScope scope(scene);
        if (builder != builders().end()) {
            builder->second(scene);
        } else {
            SceneLoader::buildScene(scene, *file, "Scenes/" + name);
        }
    }
    loaded_.invoke(name);
    return true;
}

int SceneManager::addLoadedListener(LoadedListener listener) {
    return loaded_.add(std::move(listener));
}

void SceneManager::removeLoadedListener(int id) {
    loaded_.remove(id);
}

int SceneManager::addLoadFailedListener(FailedListener listener) {
    return loadFailed_.add(std::move(listener));
}

void SceneManager::removeLoadFailedListener(int id) {
    loadFailed_.remove(id);
}

}  // namespace fz
