/*
 * Keeps an object's active state and its components, and turns changes of that state into calls on
 * the scene. setActive flips the flag, invalidates the cached answers and, if the effective state
 * changed, walks the subtree to activate or deactivate the behaviours found there. Attached
 * components are owned here, while behaviours are also reported to the scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace fz {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (activeGeneration_ == hierarchyGeneration_) return activeCached_;
    bool active = true;
    for (const Transform* t = &transform_; t && active; t = t->parent()) {
        active = t->gameObject().activeSelf_;
    }
    activeGeneration_ = hierarchyGeneration_;
    activeCached_ = active;
    return active;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    // Without this step hierarchyActivityChanged would get the answer cached by the call above and
    // see no change.
    ++hierarchyGeneration_;
    hierarchyActivityChanged(wasActive);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The scene reaches the object through its behaviour, so the owner is set before
    // componentAttached runs.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) scene_.componentAttached(*behaviour);
    return raw;
}

void GameObject::hierarchyActivityChanged(bool wasActive) {
    bool active = activeInHierarchy();
    if (active != wasActive && !isDestroying()) applyActivity(active);
}

void GameObject::applyActivity(bool active) {
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        if (!behaviour || behaviour->isDestroying()) continue;
        if (active) {
            if (activeInHierarchy()) scene_.activate(*behaviour);
        } else {
            scene_.deactivate(*behaviour);
        }
    }
    auto children = transform_.children();
    for (Transform* child : children) {
        GameObject& object = child->gameObject();
        // A child that is itself off was inactive before and stays so, with its whole subtree.
        if (object.activeSelf_ && !object.isDestroying()) object.applyActivity(active);
    }
}

}  // namespace fz
