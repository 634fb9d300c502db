#pragma once

#include "engine/core/Object.h"

namespace fz {

class GameObject;
class Transform;

// Something attached to a GameObject. Components that take part in the frame derive
// from Behaviour; the object owns its components and frees them with itself.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    template <class T>
    T* getComponent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace fz

// The member templates above are defined with GameObject; every user of a component gets them.
#include "engine/core/GameObject.h"
