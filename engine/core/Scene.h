#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace fz {

class Engine;

// All live objects of the running game: those of the loaded scene and those marked
// to survive scene loads. Runs the behaviour lifecycle for the frame driver.
class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object reads as destroying at once.
    void destroy(GameObject* object);
    void destroy(Component* component);
    void setDontDestroyOnLoad(GameObject& object);

    // Active objects only, like the finds a game expects; a '/' in name is a path from a root.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& object : objects_) {
            if (!usable(*object, includeInactive)) continue;
            if (T* t = object->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto& object : objects_) {
            if (!usable(*object, includeInactive)) continue;
            for (T* t : object->getComponents<T>()) found.push_back(t);
        }
        return found;
    }
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }

    // While a build scope is open (loading a scene file, instantiating a template),
    // lifecycle callbacks wait, so that awake sees the whole tree with its references.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Frame phases, called by the Engine.
    void runStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void flushDestroys();
    // Destroys every object not marked to survive, at once (between frames).
    void unloadSceneObjects();
    void destroyAll();

private:
    friend class GameObject;
    friend class Behaviour;

    static bool usable(const GameObject& o, bool includeInactive) {
        return !o.isDestroying() && (includeInactive || o.activeInHierarchy());
    }
    void componentAttached(Behaviour& behaviour);
    void activate(Behaviour& behaviour);
    void deactivate(Behaviour& behaviour);
    void markSubtree(GameObject& object);
    void destroyNow(std::vector<GameObject*> roots);
    void destroyComponentNow(Behaviour& behaviour);
    void endBuild();
    template <class F>
    void forEachRunning(F&& call);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<Ref<Behaviour>> builtDuringScope_;
    int buildDepth_ = 0;
};

}  // namespace fz
