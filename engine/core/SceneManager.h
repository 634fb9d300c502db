#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace fz {

class Engine;
class Scene;

// Replaces the loaded scene by name. A load asked for during a frame happens at the
// end of that frame, after the deferred destroys, so no callback sees a half-gone
// scene. Scenes come from "Scenes/<name>" files or from builders registered in code.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;
    // Told of a scene that could not be loaded (no file, one that does not parse or is beyond
    // the loader's limits).
    using FailedListener = std::function<void(const std::string& sceneName)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    // On the current engine.
    static void loadScene(const std::string& name);
    static void registerBuilder(const std::string& name, Builder builder);
    static void clearBuilders();

    void requestLoad(const std::string& name) { pending_ = name; }
    // Loads at once; false (and a log line) when the scene does not exist, does not parse or
    // nests too deep: the current scene stays and the load-failed listeners are told.
    bool loadNow(const std::string& name);
    void processPendingLoad();

    const std::string& activeSceneName() const { return active_; }
    bool hasPendingLoad() const { return pending_.has_value(); }

    int addLoadedListener(LoadedListener listener);
    void removeLoadedListener(int id);
    int addLoadFailedListener(FailedListener listener);
    void removeLoadFailedListener(int id);

private:
    static std::map<std::string, Builder>& builders();

    Engine& engine_;
    std::string active_;
    std::optional<std::string> pending_;
    Event<const std::string&> loaded_;
    Event<const std::string&> loadFailed_;
};

}  // namespace fz
