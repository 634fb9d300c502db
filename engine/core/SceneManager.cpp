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
            // Copy: a listener may ask for another scene, or add or remove listeners.
            auto failed = failedListeners_;
            for (auto& [id, listener] : failed) listener(name);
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
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) listener(name);
    return true;
}

int SceneManager::addLoadedListener(LoadedListener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& entry) { return entry.first == id; });
}

int SceneManager::addLoadFailedListener(FailedListener listener) {
    int id = nextListenerId_++;
    failedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::removeLoadFailedListener(int id) {
    std::erase_if(failedListeners_, [id](auto& entry) { return entry.first == id; });
}

}  // namespace fz
