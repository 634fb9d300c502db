#pragma once

namespace fz {

class Behaviour;
class GameObject;

// An engine service that takes part in the frame (physics, timers, tweens, routines,
// input, rendering). Systems are made on first use by Engine::system<T>() and run in
// ascending order() within each phase.
class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }

    virtual void beginFrame() {}             // before anything else: input
    virtual void fixedStep(float /*dt*/) {}  // after behaviours' fixedUpdate, per physics step
    virtual void afterUpdate() {}            // after update: timers, tweens, routines
    virtual void render() {}                 // after lateUpdate
    virtual void endFrame() {}               // after deferred destroys
    // A behaviour stopped running (disabled, deactivated or destroyed).
    virtual void behaviourStopped(Behaviour& /*behaviour*/) {}
    // An object is about to be freed.
    virtual void objectDestroyed(GameObject& /*object*/) {}
};

}  // namespace fz
