#pragma once

// Internal to the physics module: turns Box2D's per-fixture contact events into
// per-collider-pair enter/stay/exit reports, delivered after the step.

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

namespace fz {

class Behaviour;
class Collider2D;
class GameObject;

class ContactTracker : public b2ContactListener, public b2DestructionListener {
public:
    void setInStep(bool inStep) { inStep_ = inStep; }
    // Reports what the last step (and changes made since the step before) did.
    void dispatch();
    // The collider leaves the world. Call before its fixtures go; the returned call
    // delivers the exits it is owed and must run once its fixtures are gone.
    std::function<void()> removeCollider(const Collider2D& collider);

    // Calls each active, enabled behaviour on the objects the collider reports to, for as
    // long as stillValid() holds.
    static void deliver(const Collider2D& collider, const std::function<void(Behaviour&)>& call,
                        const std::function<bool()>& stillValid);
    static void deliverTo(GameObject& object, const std::function<void(Behaviour&)>& call,
                          const std::function<bool()>& stillValid);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    using Key = std::pair<uint64_t, uint64_t>;
    // One pair of colliders in touch through one or more of their fixtures. Shared with
    // the events naming it, so a report can tell whether it still stands.
    struct Pair {
        Key key;
        Ref<Collider2D> a, b;  // a was made first
        bool trigger = false;
        int touching = 0;          // fixture contacts touching now
        bool pendingExit = false;  // ended between steps (a refit); exits unless it resumes
        bool enterSent = false;
        bool exitSent = false;
        bool cancelled = false;  // a collider left the world: no more reports
        b2Contact* enterContact = nullptr;
        bool impulseTaken = false;
        std::vector<ContactPoint2D> points;  // normals point from a to b
        Vec2 relativeVelocity;               // b's minus a's
    };
    using PairPtr = std::shared_ptr<Pair>;
    struct Event {
        bool enter = true;
        PairPtr pair;
    };

    static Collider2D* colliderOf(const b2Fixture* fixture);
    PairPtr find(const b2Contact* contact, bool* swapped = nullptr);
    void capture(Pair& pair, b2Contact* contact, bool swapped);
    void deliverEnter(const PairPtr& pair);
    void deliverExit(const PairPtr& pair);
    void deliverStay(const PairPtr& pair);
    static Collision2D viewOf(const Pair& pair, bool forA, bool withContacts);

    std::map<Key, PairPtr> pairs_;
    std::vector<Event> queued_;
    std::vector<Event>* inFlight_ = nullptr;
    bool inStep_ = false;
};

}  // namespace fz
