/*
 * Watches the object's spring joint each frame and plays one sound when a free body first has it
 * stretched to its rest length. start takes the joint and the body and notes whether the joint was
 * tied to another body; update needs that note to tell a lost body from a joint fixed to the
 * world.
 */
#include "game/play/springs/SpringSound.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "game/core/SoundManager.h"

namespace fizzle {

void SpringSound::start() {
    sj = gameObject().getComponent<fz::SpringJoint2D>();
    mine = gameObject().getComponent<fz::Rigidbody2D>();
    // Once the other body is gone, otherEnd would fall back to the connected anchor and measure to
    // a point that is no longer the spring's end.
    heldByBody_ = sj && sj->connectedBody();
    if (!sj || !mine)
        fz::logError("SpringSound on '{}' needs a Rigidbody2D and a SpringJoint2D: it stays silent",
                     gameObject().name());
}

fz::Vec2 SpringSound::otherEnd(const fz::SpringJoint2D& joint) const {
    if (const fz::Rigidbody2D* body = joint.connectedBody()) return body->position();
    return joint.connectedAnchor();
}

void SpringSound::update() {
    if (soundPlayed) return;
    const fz::SpringJoint2D* joint = sj.get();
    const fz::Rigidbody2D* body = mine.get();
    // Returning here leaves soundPlayed false, so a body held now can still sound once it is made
    // dynamic.
    if (!joint || !body || body->bodyType() != fz::RigidbodyType2D::Dynamic) return;
    // The body at the other end is gone: the joint holds nothing, nothing stretches.
    if (heldByBody_ && !joint->connectedBody()) return;
    float stretch = (transform().position() - otherEnd(*joint)).length();
    if (stretch < joint->distance()) return;
    soundPlayed = true;
    SoundManager::Instance().playSound(SoundManager::Sound::spring);
}

namespace {
const fz::ComponentRegistration<SpringSound> registration("SpringSound", [](auto&) {});
}  // namespace

}  // namespace fizzle
