/*
 * Keeps local values relative to a parent and works out world values by walking up the chain on
 * each call, so nothing cached can go stale. The world setters convert back through the parent
 * into local values. setParent() relies on both directions to hold an object in place while its
 * parent changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"

namespace fz {

Vec2 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

// Angles are summed without wrapping: 350 under a parent at 20 reads 370.
float Transform::rotation() const {
    return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

Vec2 Transform::lossyScale() const {
    return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

void Transform::setRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// Scale, then rotate, then move. With position (10, 0), rotation 90 and scale (2, 2), local (1, 0)
// becomes (2, 0), then (0, 2), then (10, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
    return position() + rotated(scaled(local, lossyScale()), rotation());
}

// Undoes transformPoint() in reverse order. An axis with zero scale has no inverse and gives 0
// instead of a division by zero.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec2 s = lossyScale();
    Vec2 unrotated = rotated(world - position(), -rotation());
    return {s.x != 0.0f ? unrotated.x / s.x : 0.0f, s.y != 0.0f ? unrotated.y / s.y : 0.0f};
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The first child with a matching name wins, with no return to a later namesake if the rest of the
// path fails. An empty path gives this transform itself.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // Moving under one's own descendant would close a loop, and the upward walks would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // World values depend on the parent chain, so they must be read before the link changes.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    ++GameObject::hierarchyGeneration_;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // World scale 3 under a parent of scale 2 gives local scale 1.5.
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1.0f, 1.0f};
        localScale_ = {ps.x != 0.0f ? worldScale.x / ps.x : 0.0f,
                       ps.y != 0.0f ? worldScale.y / ps.y : 0.0f};
    }
    // Comes last, when the links and local values are already final.
    owner_.hierarchyActivityChanged(wasActive);
}

}  // namespace fz
