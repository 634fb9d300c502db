/*
 * Gives the physics tests a behaviour that writes callbacks down as strings and a fixture that
 * builds simple objects and advances time. A test creates objects, attaches a log, runs some
 * seconds, then queries the log by prefix or order. The scene owns the objects and their logs, so
 * the returned pointers are borrowed and end with the object.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/EngineFixture.h"

namespace fz::test {

// Records the physics callbacks its object gets, as "<callback>:<other object>".
class ContactLog : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<ContactPoint2D> enterContacts;  // the first point of each collision enter
    std::vector<Vec2> enterRelativeVelocities;
    std::function<void(const Collision2D&)> onEnter;  // runs after recording
    // Also gets "<object>.<event>", readable after the object is gone.
    std::vector<std::string>* journal = nullptr;

    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "collision" counts enters and exits alike, with any other object.
    int count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [&](const auto& e) { return e.rfind(prefix, 0) == 0; }));
    }
    // Returns -1 when nothing matches, so check that the event occurred before comparing indices.
    int firstIndex(const std::string& prefix) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    int lastIndex(const std::string& prefix) const {
        // The test comes before the decrement, so the unsigned index never wraps in the body, and
        // an empty list ends at once.
        for (size_t i = events.size(); i-- > 0;)
            if (events[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }

    void onTriggerEnter(Collider2D& other) override { log("triggerEnter", other); }
    void onTriggerStay(Collider2D& other) override { log("triggerStay", other); }
    void onTriggerExit(Collider2D& other) override { log("triggerExit", other); }
    // Collision stays are not recorded, so a lasting contact adds nothing after its enter.
    void onCollisionEnter(const Collision2D& c) override {
        log("collisionEnter", *c.collider);
        // An enter without points adds no contact but still adds a velocity, so the two lists line
        // up only while each enter has a point.
        if (!c.contacts.empty()) enterContacts.push_back(c.contacts.front());
        enterRelativeVelocities.push_back(c.relativeVelocity);
        // Comes last because the callback may destroy this log's own object.
        if (onEnter) onEnter(c);
    }
    void onCollisionExit(const Collision2D& c) override { log("collisionExit", *c.collider); }
    void onJointBreak(Joint2D&) override { record("jointBreak"); }
    void onParticleCollision(GameObject& system) override { record("particle:" + system.name()); }

private:
    void log(const char* what, Collider2D& other) {
        record(std::string(what) + ":" + other.gameObject().name());
    }
    void record(std::string entry) {
        // The journal copies the entry before the next line moves it away; the order matters.
        if (journal) journal->push_back(gameObject().name() + "." + entry);
        events.push_back(std::move(entry));
    }
};

class PhysicsTest : public EngineTest {
protected:
    // The position is the box's centre. There is no Rigidbody2D, so the box does not fall.
    GameObject* staticBox(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        GameObject* object = scene().createObject(name);
        object->transform().setPosition(position);
        auto* box = object->addComponent<BoxCollider2D>();
        box->setSize(size);
        box->setIsTrigger(trigger);
        return object;
    }
    GameObject* ball(const std::string& name, Vec2 position, float radius = 0.5f) {
        GameObject* object = scene().createObject(name);
        object->transform().setPosition(position);
        object->addComponent<Rigidbody2D>();
        object->addComponent<CircleCollider2D>()->setRadius(radius);
        return object;
    }
    static ContactLog* log(GameObject* object) { return object->addComponent<ContactLog>(); }
    // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, so a product of
    // 41.9999 gives 42, not 41.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace fz::test
