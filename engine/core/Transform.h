#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace fz {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of an object, relative to
// its parent. World values are derived on demand; hierarchies here are shallow.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p) { localPosition_ = p; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    void setLocalScale(Vec2 s) { localScale_ = s; }

    Vec2 position() const;
    float rotation() const;
    // Product of the scales up the chain (exact while no parent is rotated against a
    // non-uniform scale, which the game never does).
    Vec2 lossyScale() const;
    void setPosition(Vec2 world);
    void setRotation(float worldDegrees);

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const { return rotated(local, rotation()); }

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    int siblingIndex() const;
    // Finds a descendant by a '/'-separated path of names ("arm/hand").
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    // Reparents; with keepWorld the object stays where it is on screen.
    void setParent(Transform* parent, bool keepWorld = true);

private:
    friend class Scene;
    GameObject& owner_;
    Vec2 localPosition_;
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace fz
