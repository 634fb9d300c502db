#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace fz {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating or deactivating runs onEnable/onDisable down the subtree.
    void setActive(bool active);

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    Component* attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) found.push_back(t);
        }
        return found;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->gameObject().getComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Behaviour;

    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>()) found.push_back(t);
        for (Transform* child : transform_.children()) {
            child->gameObject().collectInChildren(found, includeInactive);
        }
    }
    // Runs the activation callbacks after this object's active-in-hierarchy state may
    // have changed from wasActive.
    void hierarchyActivityChanged(bool wasActive);
    void applyActivity(bool active);
    friend class Transform;  // bumps the generation when it moves to another parent

    Scene& scene_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool dontDestroyOnLoad_ = false;
    // activeInHierarchy is asked for every behaviour in every phase of a frame; the answer is
    // kept until any object anywhere is switched or moved to another parent.
    static inline std::uint64_t hierarchyGeneration_ = 1;
    mutable std::uint64_t activeGeneration_ = 0;
    mutable bool activeCached_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::transform() const {
    return owner_->transform();
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

// Switches a referenced object on or off; nothing when it is gone.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

}  // namespace fz
