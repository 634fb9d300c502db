/*
 * Folds Box2D's per-fixture begin and end events into one Pair per two colliders and reports
 * enter, stay and exit to behaviours later, from dispatch(). BeginContact() and EndContact() count
 * touching fixtures, and a report can arise only when that count leaves zero or returns to it;
 * PostSolve() adds impulses to the points captured at the first touch. The map, the queue and the
 * batch being delivered share the Pair objects, so a flag set through one is seen through the
 * others. removeCollider() relies on that to cancel reports wherever they wait.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace fz {

Collider2D* ContactTracker::colliderOf(const b2Fixture* fixture) {
    auto* f = const_cast<b2Fixture*>(fixture);
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Orders the two serials so that both fixture orders reach one entry: colliders 7 and 4 give the
// key {4, 7} either way. Null means a fixture without a collider, a contact within one collider,
// or a pair already erased, for instance by removeCollider().
ContactTracker::PairPtr ContactTracker::find(const b2Contact* contact, bool* swapped) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return nullptr;
    bool swap = a->creationSerial() > b->creationSerial();
    if (swapped) *swapped = swap;
    Key key = swap ? Key{b->creationSerial(), a->creationSerial()}
                   : Key{a->creationSerial(), b->creationSerial()};
    auto it = pairs_.find(key);
    return it == pairs_.end() ? nullptr : it->second;
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* a = colliderOf(contact->GetFixtureA());
    Collider2D* b = colliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    bool swap = a->creationSerial() > b->creationSerial();
    if (swap) std::swap(a, b);
    Key key{a->creationSerial(), b->creationSerial()};
    PairPtr& slot = pairs_[key];
    if (!slot) {
        slot = std::make_shared<Pair>();
        slot->key = key;
        slot->a = a;
        slot->b = b;
        slot->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
    Pair& pair = *slot;
    // The first touching fixture contact alone goes on. Two fixtures of one collider landing on
    // the same floor take the count to 1 and then 2, and a single enter is queued.
    if (++pair.touching > 1) return;
    if (pair.pendingExit) {
        // A refit between steps: still in touch, so nothing to report.
        pair.pendingExit = false;
        return;
    }
    pair.enterContact = contact;
    capture(pair, contact, swap);
    queued_.push_back({true, slot});
}

void ContactTracker::EndContact(b2Contact* contact) {
    PairPtr pair = find(contact);
    if (!pair || --pair->touching > 0) return;
    if (inStep_) {
        queued_.push_back({false, pair});
        // Erased at once so that a new touch in the same step starts a fresh Pair with flags of
        // its own: enter, exit, enter stay three events in that order. The queued event keeps the
        // old Pair alive.
        pairs_.erase(pair->key);
    } else {
        // Fixtures were refitted or a body changed type: the next step tells whether the
        // touch really ended.
        pair->pendingExit = true;
    }
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    PairPtr pair = find(contact);
    // The captured points belong to enterContact, so other fixture contacts of the pair must not
    // write to them. Box2D's continuous collision pass can solve a contact again, and impulseTaken
    // holds on to the first result.
    if (!pair || pair->enterContact != contact || pair->impulseTaken) return;
    pair->impulseTaken = true;
    size_t count = std::min(static_cast<size_t>(impulse->count), pair->points.size());
    for (size_t i = 0; i < count; ++i) {
        pair->points[i].normalImpulse = impulse->normalImpulses[i];
        pair->points[i].tangentImpulse = impulse->tangentImpulses[i];
    }
}

void ContactTracker::capture(Pair& pair, b2Contact* contact, bool swapped) {
    int count = contact->GetManifold()->pointCount;
    // Zeroed because GetWorldManifold() writes nothing when the manifold has no points, as with
    // sensors; the normal then stays zero.
    b2WorldManifold manifold{};
    contact->GetWorldManifold(&manifold);
    Vec2 normal = toVec(manifold.normal);
    // Box2D's normal runs from fixture A to fixture B. When the pair holds them the other way
    // round, it and the velocity difference below change sign to stay a to b.
    if (swapped) normal = -normal;
    pair.points.clear();
    for (int i = 0; i < count; ++i)
        pair.points.push_back(
            {toVec(manifold.points[i]), normal, 0.0f, 0.0f, manifold.separations[i]});
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    b2Vec2 at = count > 0 ? manifold.points[0] : bodyB->GetWorldCenter();
    Vec2 relative = toVec(bodyB->GetLinearVelocityFromWorldPoint(at) -
                          bodyA->GetLinearVelocityFromWorldPoint(at));
    pair.relativeVelocity = swapped ? -relative : relative;
}

void ContactTracker::SayGoodbye(b2Joint* joint) {
    if (auto* owner = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer))
        owner->joint_ = nullptr;
}

void ContactTracker::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* collider = colliderOf(fixture)) collider->fixtureGone(fixture);
}

// A Pair found in both the map and a queue is handled once, because take() skips those already
// cancelled, so no exit is owed twice. With the map entries gone, the EndContact() calls that come
// from destroying the fixtures find nothing. A pair whose enter never went out owes no exit and
// drops away unreported.
std::function<void()> ContactTracker::removeCollider(const Collider2D& collider) {
    uint64_t serial = collider.creationSerial();
    std::vector<PairPtr> owed;
    auto take = [&](const PairPtr& pair) {
        if (pair->cancelled || (pair->key.first != serial && pair->key.second != serial)) return;
        pair->cancelled = true;
        if (pair->enterSent && !pair->exitSent) owed.push_back(pair);
    };
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == serial || it->first.second == serial) {
            take(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& event : queued_) take(event.pair);
    if (inFlight_) {
        for (auto& event : *inFlight_) take(event.pair);
    }
    return [this, owed = std::move(owed)] {
        for (auto& pair : owed) deliverExit(pair);
    };
}

void ContactTracker::dispatch() {
    std::vector<Event> events;
    // An exit held over from between steps counts only if no contact came back. After a refit the
    // count goes 1, 0, 1, and BeginContact() clears pendingExit, leaving nothing to report.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second->pendingExit && it->second->touching == 0) {
            events.push_back({false, it->second});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    // Taken before this step's enters go out: a trigger stays from the step after it entered.
    std::vector<PairPtr> stays;
    for (auto& [key, pair] : pairs_) {
        if (pair->trigger && pair->enterSent && pair->touching > 0) stays.push_back(pair);
    }
    // Box2D can reuse a freed contact's memory, so an old address kept here could later match an
    // unrelated contact in PostSolve().
    for (auto& event : events) event.pair->enterContact = nullptr;

    // Lets removeCollider(), when a callback leads to it, cancel events of this batch that have
    // not gone out yet. It points at a local, so it is cleared once the loop is done.
    inFlight_ = &events;
    for (size_t i = 0; i < events.size(); ++i) {
        Event event = events[i];
        if (event.enter)
            deliverEnter(event.pair);
        else
            deliverExit(event.pair);
    }
    inFlight_ = nullptr;
    for (auto& pair : stays) deliverStay(pair);
}

Collision2D ContactTracker::viewOf(const Pair& pair, bool forA, bool withContacts) {
    Collider2D* self = forA ? pair.a.get() : pair.b.get();
    Collider2D* other = forA ? pair.b.get() : pair.a.get();
    Collision2D view;
    view.collider = other;
    view.otherCollider = self;
    view.rigidbody = other->attachedRigidbody();
    view.otherRigidbody = self->attachedRigidbody();
    view.gameObject = &other->gameObject();
    if (withContacts) {
        view.contacts = pair.points;
        // Stored a to b; each side sees the normal coming from the other.
        if (forA) {
            for (auto& point : view.contacts) point.normal = -point.normal;
        }
        // With a moving at (3, 0) into a resting b, the stored value is (-3, 0), b minus a. Side a
        // gets it as it stands and side b gets (3, 0).
        view.relativeVelocity = forA ? pair.relativeVelocity : -pair.relativeVelocity;
    }
    return view;
}

void ContactTracker::deliverEnter(const PairPtr& pair) {
    if (pair->cancelled || pair->enterSent || !pair->a || !pair->b) return;
    // Set before any callback runs: if one of them removes a collider, removeCollider() must see
    // the enter as sent to owe its exit. valid() then turns false and the remaining enters are
    // skipped.
    pair->enterSent = true;
    auto valid = [pair] { return !pair->cancelled && !pair->exitSent && pair->a && pair->b; };
    if (pair->trigger) {
        deliver(
            *pair->a, [&](Behaviour& b) { b.onTriggerEnter(*pair->b); }, valid);
        if (!valid()) return;
        deliver(
            *pair->b, [&](Behaviour& b) { b.onTriggerEnter(*pair->a); }, valid);
        return;
    }
    Collision2D forA = viewOf(*pair, true, true);
    Collision2D forB = viewOf(*pair, false, true);
    deliver(
        *pair->a, [&](Behaviour& b) { b.onCollisionEnter(forA); }, valid);
    if (!valid()) return;
    deliver(
        *pair->b, [&](Behaviour& b) { b.onCollisionEnter(forB); }, valid);
}

void ContactTracker::deliverExit(const PairPtr& pair) {
    if (!pair->enterSent || pair->exitSent || !pair->a || !pair->b) return;
    pair->exitSent = true;
    // The cancelled flag is not tested here, since the exits owed after removeCollider() belong to
    // cancelled pairs; exitSent is what stops a second delivery.
    auto valid = [pair] { return pair->a && pair->b; };
    if (pair->trigger) {
        deliver(
            *pair->a, [&](Behaviour& b) { b.onTriggerExit(*pair->b); }, valid);
        if (!valid()) return;
        deliver(
            *pair->b, [&](Behaviour& b) { b.onTriggerExit(*pair->a); }, valid);
        return;
    }
    Collision2D forA = viewOf(*pair, true, false);
    Collision2D forB = viewOf(*pair, false, false);
    deliver(
        *pair->a, [&](Behaviour& b) { b.onCollisionExit(forA); }, valid);
    if (!valid()) return;
    deliver(
        *pair->b, [&](Behaviour& b) { b.onCollisionExit(forB); }, valid);
}

void ContactTracker::deliverStay(const PairPtr& pair) {
    auto valid = [pair] {
        return !pair->cancelled && !pair->exitSent && pair->touching > 0 && pair->a && pair->b;
    };
    if (!pair->enterSent || !valid()) return;
    deliver(
        *pair->a, [&](Behaviour& b) { b.onTriggerStay(*pair->b); }, valid);
    if (!valid()) return;
    deliver(
        *pair->b, [&](Behaviour& b) { b.onTriggerStay(*pair->a); }, valid);
}

// Reports to the collider's own object first, then to its body's object if that is a different
// one, so behaviours beside the body are not called twice. Both handles are taken up front because
// the first round of callbacks may destroy the collider, which is not read again.
void ContactTracker::deliver(const Collider2D& collider,
                             const std::function<void(Behaviour&)>& call,
                             const std::function<bool()>& stillValid) {
    Ref<GameObject> own(&collider.gameObject());
    Ref<GameObject> bodyObject;
    Rigidbody2D* body = collider.attachedRigidbody();
    if (body && &body->gameObject() != &collider.gameObject()) bodyObject = &body->gameObject();
    if (GameObject* object = own.get()) deliverTo(*object, call, stillValid);
    if (GameObject* object = bodyObject.get(); object && stillValid())
        deliverTo(*object, call, stillValid);
}

void ContactTracker::deliverTo(GameObject& object, const std::function<void(Behaviour&)>& call,
                               const std::function<bool()>& stillValid) {
    // A callback may add or remove components: walk a snapshot of handles.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& component : object.components()) {
        if (auto* b = dynamic_cast<Behaviour*>(component.get())) behaviours.emplace_back(b);
    }
    for (auto& handle : behaviours) {
        if (!stillValid()) return;
        Behaviour* b = handle.get();
        if (b && b->isActiveAndEnabled()) call(*b);
    }
}

}  // namespace fz
