#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace fz {
class Rigidbody2D;
}

namespace fizzle {

// A glue blob. It holds fast to the static and kinematic surfaces it touches (pulled toward
// an anchor left at each first contact point, and kept from turning while stuck), and it and
// any dynamic body inside its trigger pull each other together. The blob has its own body,
// a solid collider and a trigger collider.
class Adhesive : public fz::Behaviour {
public:
    static constexpr float kStuckAngularDrag = 1000000.0f;
    static constexpr float kFreeAngularDrag = 0.05f;
    static constexpr const char* kAnchorName = "anchor";

    // One surface the glue touches and the anchor made where it first touched it.
    struct AnchorEntry {
        fz::Ref<fz::GameObject> object;
        fz::Ref<fz::GameObject> anchor;  // a child of object
    };

    // Scene settings.
    float force = 0.0f;            // N, pull between the glue and a dynamic body in its trigger
    float forceOnStatic = 500.0f;  // N per kg of the glue, toward each surface it holds

    fz::Ref<fz::Rigidbody2D> mineRB;             // set on start
    std::vector<AnchorEntry> staticForceAnchor;  // in order of first contact

    void start() override;
    void lateUpdate() override;
    void onCollisionEnter(const fz::Collision2D& collision) override;
    void onCollisionExit(const fz::Collision2D& collision) override;
    void onTriggerStay(fz::Collider2D& other) override;

    // The entry of a touched surface, or null.
    AnchorEntry* anchorOf(const fz::GameObject& object);

private:
    // No longer held: gone, inactive, or turned dynamic since.
    static bool stale(const AnchorEntry& entry);
};

}  // namespace fizzle
