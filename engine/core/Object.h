#pragma once

#include <memory>

namespace fz {

// Base of everything a scene owns. Its lifetime token lets Ref<T> tell a live
// object from one that has been destroyed, without ever touching freed memory.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True once destroy() was asked for; the object lives until the end of the frame.
    bool isDestroying() const { return destroying_; }

protected:
    friend class Scene;
    template <class T>
    friend class Ref;

    std::weak_ptr<char> lifeToken() const { return life_; }
    void markDestroying() { destroying_ = true; }

private:
    std::shared_ptr<char> life_;
    bool destroying_ = false;
};

// A weak handle to a scene object or component: reads as null once its target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace fz
