#pragma once

#include "engine/core/Component.h"

namespace fz {

class Collider2D;
class Joint2D;
struct Collision2D;

// A component with the frame lifecycle. The scene calls, in this order over a life:
// awake (first time its object is active), onEnable/onDisable (whenever it becomes
// active-and-enabled or stops being so), start (once, before its first update),
// fixedUpdate/update/lateUpdate (while active and enabled), onDestroy (if awoken).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerStay(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    virtual void onCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit(const Collision2D& /*collision*/) {}
    virtual void onJointBreak(Joint2D& /*joint*/) {}
    virtual void onParticleCollision(GameObject& /*particleSystem*/) {}

private:
    friend class Scene;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
    bool pendingBuild_ = false;  // attached inside a build scope, not yet live
};

}  // namespace fz
