/*
 * Breaks the pane on the first collision that reaches the threshold, leaving the optional shards
 * in its position and rotation.
 */
#include "game/play/Glass.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/Collision2D.h"

namespace fizzle {

void Glass::onCollisionEnter(const fz::Collision2D& collision) {
    // Several bodies can strike before the pane is really gone; without the first check each would
    // leave its own shards.
    if (gameObject().isDestroying() || collision.contacts.empty()) return;
    if (collision.contacts.front().normalImpulse < brokenForce) return;
    if (!shardsTemplate.empty()) {
        fz::instantiate(shardsTemplate.path, transform().position(), transform().rotation());
    }
    gameObject().scene().destroy(&gameObject());
}

namespace {
const fz::ComponentRegistration<Glass> registration("Glass", [](auto& type) {
    type.field("brokenForce", &Glass::brokenForce).field("shardsTemplate", &Glass::shardsTemplate);
});
}  // namespace

}  // namespace fizzle
