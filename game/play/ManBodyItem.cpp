/*
 * Reacts to a broken joint by waiting a frame and then releasing the part and its listed
 * neighbours.
 */
#include "game/play/ManBodyItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace fizzle {

namespace {

void setFree(fz::GameObject& part) {
    // Without the parent, Man's walks over its children no longer reach the part; true keeps its
    // place in the world.
    part.transform().setParent(nullptr, true);
    if (auto* rb = part.getComponent<fz::Rigidbody2D>()) rb->removeMaterial();
}

}  // namespace

void ManBodyItem::onJointBreak(fz::Joint2D&) {
    fz::startCoroutine(*this, detachNextFrame());
}

fz::Routine ManBodyItem::detachNextFrame() {
    co_await fz::NextFrame{};
    detach();
}

void ManBodyItem::detach() {
    setFree(gameObject());
    for (const auto& part : hingeConnectToMe) {
        // A neighbour whose reference is empty is skipped.
        if (part) setFree(*part);
    }
}

namespace {
const fz::ComponentRegistration<ManBodyItem> registration("ManBodyItem", [](auto& type) {
    type.field("hingeConnectToMe", &ManBodyItem::hingeConnectToMe);
});
}  // namespace

}  // namespace fizzle
