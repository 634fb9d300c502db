#pragma once

#include <cstddef>

#include "engine/core/GameObject.h"

namespace fz {

// A weak link from a timer or tween to the object or behaviour whose destruction ends
// it. Reads as gone as soon as the owner is being destroyed, not only once it is freed:
// a dying owner gets no more callbacks in its last frame.
class OwnerLink {
public:
    OwnerLink() = default;
    OwnerLink(std::nullptr_t) {}
    OwnerLink(const Object* owner)
        : ref_(const_cast<Object*>(owner)),
          raw_(owner),
          component_(dynamic_cast<const Component*>(owner)) {}

    bool bound() const { return raw_ != nullptr; }
    const Object* get() const { return ref_.get(); }
    bool is(const Object* owner) const { return raw_ && raw_ == owner; }

    bool gone() const {
        if (!raw_) return false;
        if (!ref_) return true;
        if (raw_->isDestroying()) return true;
        return component_ && component_->gameObject().isDestroying();
    }
    // The owner is this object or one of its components.
    bool on(const GameObject& object) const {
        if (!raw_ || !ref_) return false;
        return raw_ == &object || (component_ && &component_->gameObject() == &object);
    }

private:
    Ref<Object> ref_;
    const Object* raw_ = nullptr;
    const Component* component_ = nullptr;
};

}  // namespace fz
