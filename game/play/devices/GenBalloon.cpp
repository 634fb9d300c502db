/*
 * Spawns a balloon, ties it to the body that entered the trigger and then destroys the generator.
 * The failures that leave no balloon return before hasGen is set, so the generator stays armed for
 * another touch. Past that point a missing hinge, string or body on the balloon is logged and the
 * remaining steps still run. The pair holder and anchor carries the choice made at the top through
 * the method: the hero's link and head, or one and the same object for anything else.
 */
#include "game/play/devices/GenBalloon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SoundManager.h"
#include "game/play/Man.h"
#include "game/play/scenery/Linescript.h"

namespace fizzle {

Man* GenBalloon::getMan(fz::GameObject& obj) {
    return obj.getComponentInParent<Man>();
}

void GenBalloon::onTriggerEnter(fz::Collider2D& other) {
    // Stops a second touch from making another balloon once the first has been spawned.
    if (hasGen) return;
    fz::GameObject* holder = nullptr;  // what the balloon is tied to
    fz::GameObject* anchor = nullptr;  // where the balloon and its effect appear from
    if (Man* man = getMan(other.gameObject())) {
        holder = man->link.get();
        anchor = man->head.get();
        if (!holder || !anchor || !holder->getComponent<fz::Rigidbody2D>()) {
            fz::logError("balloon generator '{}': the hero has no head or link body to tie to",
                         gameObject().name());
            return;
        }
    } else if (fz::Rigidbody2D* body = other.attachedRigidbody()) {
        holder = anchor = &body->gameObject();
    } else {
        return;  // stays armed for something with a body
    }
    if (balloonTemplate.empty()) {
        fz::logError("balloon generator '{}' has no balloon template", gameObject().name());
        return;
    }
    // An anchor at (2, 3) puts the balloon, and later the effect, at (2, 4.5).
    fz::Vec2 above = anchor->transform().position() + fz::Vec2{0.0f, kAbove};
    fz::GameObject* balloon = fz::instantiate(balloonTemplate.path, above);
    if (!balloon) return;  // the loader has said why
    hasGen = true;

    // Not null on either path: the hero's link was checked for a body above, and any other holder
    // was found through its body.
    auto* holderBody = holder->getComponent<fz::Rigidbody2D>();
    // The two can differ only on the hero's path, so other bodies keep their angle.
    if (holder != anchor) holderBody->setRotation(0.0f);  // the hero's torso hangs upright
    if (auto* hinge = balloon->getComponent<fz::HingeJoint2D>()) {
        hinge->setConnectedBody(holderBody);
    } else {
        fz::logError("balloon '{}' has no hinge joint: it floats off untied", balloonTemplate.path);
    }
    if (auto* line = balloon->getComponent<Linescript>()) {
        line->ConnectedObj = holder;
    } else {
        fz::logError("balloon '{}' has no string to draw", balloonTemplate.path);
    }
    if (auto* body = balloon->getComponent<fz::Rigidbody2D>()) {
        body->setMass(mass);
        body->setGravityScale(gravity);
        body->setLinearDrag(drag);
    } else {
        fz::logError("balloon '{}' has no body", balloonTemplate.path);
    }
    if (!partical.empty()) fz::instantiate(partical.path, above);

    // Raised before the destroy below, because listeners get the generator's object by reference
    // and may still use it.
    onGenBalloon.invoke(gameObject(), *balloon);
    SoundManager::Instance().playSound(SoundManager::Sound::bubble);
    gameObject().scene().destroy(&gameObject());
}

namespace {
const fz::ComponentRegistration<GenBalloon> registration("GenBalloon", [](auto& type) {
    type.field("balloonTemplate", &GenBalloon::balloonTemplate)
        .field("partical", &GenBalloon::partical)
        .field("mass", &GenBalloon::mass)
        .field("gravity", &GenBalloon::gravity)
        .field("drag", &GenBalloon::drag);
});
}  // namespace

}  // namespace fizzle
