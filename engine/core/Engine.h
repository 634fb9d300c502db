#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"

namespace fz {

// Owns the running game: its objects, scene loading, the engine systems, and the
// frame. One engine is current at a time; the game's singletons reach it through
// Engine::current(). Tests make one per test.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Scene& scene() { return scene_; }
    SceneManager& sceneManager() { return sceneManager_; }

    // The system of type T, made on first use.
    template <class T>
    T& system() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>();
        T& ref = *made;
        addSystem(typeid(T), std::move(made));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Runs one frame whose real length is realDeltaSeconds.
    void step(float realDeltaSeconds);
    // Runs frames of a fixed length: the headless driver.
    void run(int frames, float frameSeconds = 1.0f / 60.0f);
    // Longest real frame the clocks advance by; a stall is not replayed as game time.
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Called by the scene for every system.
    void notifyBehaviourStopped(Behaviour& behaviour);
    void notifyObjectDestroyed(GameObject& object);
    void markLevelLoaded();

private:
    void addSystem(std::type_index type, std::unique_ptr<System> system);
    template <class F>
    void forEachSystem(F&& call);

    Scene scene_;
    SceneManager sceneManager_;
    std::vector<std::unique_ptr<System>> systems_;  // sorted by order()
    std::unordered_map<std::type_index, System*> systemIndex_;
    double fixedAccumulator_ = 0.0;
    Engine* previous_ = nullptr;
};

}  // namespace fz
