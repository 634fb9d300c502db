/*
 * Owns the game objects and takes their behaviours through awake, enable, start, the update
 * phases, disable and destroy. A new behaviour is registered at once, but its callbacks wait while
 * a build scope is open. Destroy requests only mark and queue; flushDestroys later runs the
 * callbacks and frees the memory, so pointers held in the running passes stay valid until then.
 * The flags on each behaviour (pendingBuild_, awoken_, enableCalled_, started_) record how far it
 * has come and keep callbacks from running twice.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace fz {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() = default;

GameObject* Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects_.back().get();
    if (parent) object->transform().setParent(parent, false);
    return object;
}

// The whole subtree reads as destroying at once, but only its top is queued, because destroyNow
// collects the descendants again. Null and repeated requests do nothing.
void Scene::destroy(GameObject* object) {
    if (!object || object->isDestroying()) return;
    markSubtree(*object);
    pendingObjects_.push_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    component->markDestroying();
    pendingComponents_.push_back(component);
}

void Scene::markSubtree(GameObject& object) {
    object.markDestroying();
    for (Transform* child : object.transform().children()) markSubtree(child->gameObject());
}

// The object is detached first because unloadSceneObjects looks at the flag on roots only; its
// children then survive along with it.
void Scene::setDontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (object.transform().parent()) object.transform().setParent(nullptr, true);
    root->dontDestroyOnLoad_ = true;
}

// For "Level/Door/Knob" each usable root named "Level" is asked for "Door/Knob" until one has it
// and the result is active. Without a slash, the first active object of that name in creation
// order wins, at any depth.
GameObject* Scene::find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = name.substr(0, slash);
        for (GameObject* root : roots()) {
            if (root->name() != rootName || !usable(*root, false)) continue;
            Transform* t = root->transform().find(name.substr(slash + 1));
            if (t && usable(t->gameObject(), false)) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& object : objects_) {
        if (object->name() == name && usable(*object, false)) return object.get();
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& object : objects_) {
        if (object->compareTag(tag) && usable(*object, false)) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (auto& object : objects_) {
        if (object->compareTag(tag) && usable(*object, false)) found.push_back(object.get());
    }
    return found;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> found;
    for (auto& object : objects_) {
        if (!object->transform().parent()) found.push_back(object.get());
    }
    return found;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

// Scopes nest: an instantiate inside a scene load takes the depth from 1 to 2 and back to 1, which
// starts nothing. Only the outermost close, reaching 0, releases the waiting behaviours.
Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ == 0) scene_.endBuild();
}

// The list is moved out first, since an awake may open a scope of its own and come back here with
// new entries.
void Scene::endBuild() {
    auto built = std::move(builtDuringScope_);
    builtDuringScope_.clear();
    for (auto& ref : built) {
        // All flags are cleared before the first activation: an awake may switch on another built
        // object, and activate ignores behaviours that are still pending.
        if (Behaviour* b = ref.get()) b->pendingBuild_ = false;
    }
    for (auto& ref : built) {
        Behaviour* b = ref.get();
        if (b && !b->isDestroying() && b->gameObject().activeInHierarchy()) activate(*b);
    }
}

void Scene::componentAttached(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    if (buildDepth_ > 0) {
        behaviour.pendingBuild_ = true;
        builtDuringScope_.emplace_back(&behaviour);
        return;
    }
    if (behaviour.gameObject().activeInHierarchy()) activate(behaviour);
}

void Scene::activate(Behaviour& b) {
    if (b.pendingBuild_ || b.isDestroying()) return;
    if (!b.awoken_) {
        // Set before the call, so that an awake which toggles its own object cannot be entered a
        // second time. A disabled behaviour is still awoken; only onEnable is held back.
        b.awoken_ = true;
        b.awake();
    }
    // awake may have switched things off again.
    if (b.enabled_ && !b.enableCalled_ && !b.isDestroying() && b.gameObject().activeInHierarchy()) {
        b.enableCalled_ = true;
        b.onEnable();
    }
}

void Scene::deactivate(Behaviour& b) {
    if (b.enableCalled_) {
        b.enableCalled_ = false;
        b.onDisable();
    }
    // Told even when onEnable never ran, since a behaviour can be awoken without having been
    // enabled.
    engine_.notifyBehaviourStopped(b);
}

template <class F>
void Scene::forEachRunning(F&& call) {
    // Behaviours added during the pass wait for the next one.
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) call(*b);
    }
}

void Scene::runStarts() {
    // The size is read anew each round, so behaviours attached by a start callback are started in
    // this same pass if they are active.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b->started_ && !b->pendingBuild_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            b->start();
        }
    }
}

void Scene::fixedUpdate() {
    forEachRunning([](Behaviour& b) { b.fixedUpdate(); });
}

void Scene::update() {
    forEachRunning([](Behaviour& b) { b.update(); });
}

void Scene::lateUpdate() {
    forEachRunning([](Behaviour& b) { b.lateUpdate(); });
}

void Scene::flushDestroys() {
    // Callbacks of a destroy may destroy more; loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // Taken out of the member before any callback runs, because onDisable and onDestroy may
        // queue further components.
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : components) {
            auto* behaviour = dynamic_cast<Behaviour*>(c);
            // Components of an object that is itself being destroyed are passed over here;
            // destroyNow removes them together with the object.
            if (!c->gameObject().isDestroying() && behaviour)
                destroyComponentNow(*behaviour);
            else if (!c->gameObject().isDestroying())
                std::erase_if(c->gameObject().components_, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        destroyNow(std::move(objects));
    }
}

void Scene::destroyComponentNow(Behaviour& b) {
    deactivate(b);
    if (b.awoken_) b.onDestroy();
    std::erase(behaviours_, &b);
    auto& owned = b.gameObject().components_;
    // Frees the behaviour, so it must come last, after the callbacks and after the scene's own
    // list has dropped the pointer.
    std::erase_if(owned, [&b](auto& p) { return p.get() == &b; });
}

namespace {

void collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) collectSubtree(child->gameObject(), out);
}

}  // namespace

// Works in passes over the full set: first everything is disabled, then onDestroy runs, then the
// engine is told, and only then is memory freed. Callbacks can therefore still reach the other
// doomed objects.
void Scene::destroyNow(std::vector<GameObject*> roots) {
    if (roots.empty()) return;
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        root->markDestroying();
        collectSubtree(*root, doomed);
    }
    for (GameObject* object : doomed) {
        object->markDestroying();
        for (size_t i = 0; i < object->components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get())) deactivate(*b);
        }
    }
    for (GameObject* object : doomed) {
        for (size_t i = 0; i < object->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object->components_[i].get());
            if (b && b->awoken_) {
                // An object destroyed before its parent can appear twice in doomed, once as a root
                // and once in the parent's subtree; clearing the flag keeps onDestroy to a single
                // call.
                b->awoken_ = false;
                b->onDestroy();
            }
        }
    }
    for (GameObject* object : doomed) engine_.notifyObjectDestroyed(*object);
    std::unordered_set<const GameObject*> gone(doomed.begin(), doomed.end());
    for (GameObject* root : roots) {
        Transform* parent = root->transform().parent();
        // Only a surviving parent needs its child list corrected; a doomed one goes away with its
        // list.
        if (parent && !gone.count(&parent->gameObject()))
            std::erase(parent->children_, &root->transform());
    }
    std::erase_if(behaviours_, [&gone](Behaviour* b) { return gone.count(&b->gameObject()) > 0; });
    std::erase_if(pendingObjects_, [&gone](GameObject* o) { return gone.count(o) > 0; });
    std::erase_if(pendingComponents_,
                  [&gone](Component* c) { return gone.count(&c->gameObject()) > 0; });
    // Must follow the erasures above, whose tests read the owner of each behaviour and component.
    std::erase_if(objects_, [&gone](auto& o) { return gone.count(o.get()) > 0; });
}

void Scene::unloadSceneObjects() {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots()) {
        if (!root->dontDestroyOnLoad_) doomed.push_back(root);
    }
    destroyNow(std::move(doomed));
    flushDestroys();
}

// Unlike unloadSceneObjects, this also takes the roots marked to survive a load.
void Scene::destroyAll() {
    destroyNow(roots());
    flushDestroys();
    // Anything made by onDestroy callbacks goes too.
    while (!objects_.empty()) destroyNow(roots());
}

}  // namespace fz
