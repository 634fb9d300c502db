/*
 * Judges whether the level can still be won and reports a dead end to the level controller. start
 * subscribes to dismissals and finds the hero; update polls the virtual isFail, and a first yes
 * starts a delayed confirm that asks again before reporting. Subclasses replace isFail and reuse
 * the protected helpers, which all cope with a missing hero.
 */
#include "game/play/FailDetector.h"

#include <cmath>

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/play/GameController.h"
#include "game/play/Man.h"

namespace fizzle {

void FailDetector::start() {
    fz::Scene& scene = gameObject().scene();
    if (ClickDismiss* taps = scene.findObjectOfType<ClickDismiss>()) {
        clickDismiss_ = taps;
        // The listener goes through a Ref instead of a bare this, so a call that comes after the
        // detector is gone does nothing.
        fz::Ref<FailDetector> self(this);
        dismissListener_ = taps->onDismiss.add([self](fz::GameObject& obj) {
            if (FailDetector* detector = self.get()) detector->onDismissed(obj);
        });
    }
    man = scene.findObjectOfType<Man>();
}

void FailDetector::onDestroy() {
    if (ClickDismiss* taps = clickDismiss_.get()) taps->onDismiss.remove(dismissListener_);
}

void FailDetector::update() {
    // While a confirmation is pending no second timer is started.
    if (isConfirming || !isFail()) return;
    isConfirming = true;
    fz::Timer::delay(kConfirmSeconds, [this] { confirm(); }, {.owner = this});
}

// Asks isFail a second time, so a brief pause, such as the top of a bounce, is not reported if the
// hero moves again by then. What happened between the two checks is not seen.
void FailDetector::confirm() {
    // Deactivated meanwhile (the attempt ended): a detector that is off judges nothing.
    if (!isActiveAndEnabled() || !isFail()) {
        // Clearing the flag lets update start a new confirmation later. When the failure is
        // reported it stays set, so nothing restarts before the object is destroyed.
        isConfirming = false;
        return;
    }
    fz::Scene& scene = gameObject().scene();
    if (GameController* controller = scene.findObjectOfType<GameController>()) {
        controller->onFailDetected();
    }
    scene.destroy(&gameObject());
}

void FailDetector::onItemClick(fz::GameObject&) {
    --clickableCount;
}

void FailDetector::wakeWith(fz::GameObject& dismissed) {
    gameObject().setActive(true);
    // Going through the virtual method lets a subclass react to the waking tap as well, as
    // FailDetector_catapult_5 does when that tap hits its trigger.
    onDismissed(dismissed);
}

bool FailDetector::isInScreen(fz::Vec2 worldPosition) {
    fz::Camera* camera = fz::Camera::main();
    if (!camera) return false;
    fz::Vec2 v = camera->worldToViewport(worldPosition);
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

bool FailDetector::isMoving(const fz::Rigidbody2D* rb) {
    if (!rb) return false;
    if (rb->velocity().length() >= kMovingSpeed) return true;
    // The body keeps radians: 5 degrees per second read back may fall a hair short of 5.
    constexpr float kDegreesRoundTrip = 1e-4f;
    // The limit becomes 4.9999, so a body turning at 5 that reads back as 4.99995 still counts as
    // moving. abs covers both directions of spin.
    return std::abs(rb->angularVelocity()) >= kMovingAngularSpeed - kDegreesRoundTrip;
}

bool FailDetector::isFail() const {
    return baseRule();
}

bool FailDetector::baseRule() const {
    if (clickableCount > 0) return false;
    for (const auto& body : rigid) {
        const fz::Rigidbody2D* rb = body.get();
        // Only a moving body in view delays the verdict; empty references and bodies that have
        // left the picture are passed over.
        if (rb && isInScreen(rb->transform().position()) && isMoving(rb)) return false;
    }
    Man* hero = man.get();
    if (!hero) return false;
    // A hero out of view fails even while moving. With the check off, only stillness counts.
    if (checkManInScreen && !hero->isInScreen()) return true;
    return !hero->isMoving();
}

std::optional<fz::Vec2> FailDetector::headPosition() const {
    Man* hero = man.get();
    if (!hero || !hero->head) return std::nullopt;
    return hero->head->transform().position();
}

std::optional<fz::Vec2> FailDetector::linkPosition() const {
    Man* hero = man.get();
    if (!hero || !hero->link) return std::nullopt;
    return hero->link->transform().position();
}

bool FailDetector::manIsStill() const {
    Man* hero = man.get();
    return hero && !hero->isMoving();
}

namespace {
const fz::ComponentRegistration<FailDetector> registration("FailDetector",
                                                           FailDetector::addFields<FailDetector>);
}  // namespace

}  // namespace fizzle
