/*
 * Releases a held body when a matching object enters the sensor. onTriggerEnter filters by tag or
 * by listed object, then switches the body in `rb` to dynamic.
 */
#include "game/play/devices/SetDynamic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/play/Constants.h"

namespace fizzle {

bool SetDynamic::isTrigger(const fz::GameObject& obj) const {
    if (obj.compareTag(Constants::Tag::Tag_Trigger_dynamic)) return true;
    for (const fz::Ref<fz::GameObject>& t : trigger) {
        // Compares identity, so an entry whose object is gone yields null and matches nothing.
        if (t.get() == &obj) return true;
    }
    return false;
}

void SetDynamic::onTriggerEnter(fz::Collider2D& other) {
    if (!isTrigger(other.gameObject())) return;
    fz::Rigidbody2D* body = rb.get();
    if (!body) {
        fz::logError("sensor '{}' has no body to release", gameObject().name());
        return;
    }
    // Nothing here switches it back; a later matching entry just sets Dynamic again.
    body->setBodyType(fz::RigidbodyType2D::Dynamic);
}

namespace {
const fz::ComponentRegistration<SetDynamic> registration("SetDynamic", [](auto& type) {
    type.field("trigger", &SetDynamic::trigger).field("rb", &SetDynamic::rb);
});
}  // namespace

}  // namespace fizzle
