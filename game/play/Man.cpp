/*
 * Carries the hero from a lit fuse to a rescue or an explosion. startCountdown creates a tween
 * that feeds the used time through burn to the controller and the spark, and that calls explode
 * when it completes. Control runs both ways: GameController lights the fuse and calls onWin, while
 * explode reports back through the controller's onFail as its last step.
 */
#include "game/play/Man.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/SoundManager.h"
#include "game/play/FailDetector.h"
#include "game/play/GameController.h"
#include "game/play/ManHead.h"
#include "game/play/TimeLimit.h"
#include "game/play/Water.h"

namespace fizzle {

namespace {

void spawn(const fz::TemplateRef& effect, fz::Vec2 at) {
    if (!effect.empty()) fz::instantiate(effect.path, at);
}

}  // namespace

void Man::start() {
    captureLead();
    if (head) headRb = head->getComponent<fz::Rigidbody2D>();
}

// Called from start and again before the fuse is lit, whichever comes first. The flag keeps the
// first reading, because a spark that has moved no longer shows where it began.
void Man::captureLead() {
    if (leadCaptured_ || !lead) return;
    leadOrgPos = lead->transform().localPosition();
    leadCaptured_ = true;
}

void Man::startCountdown() {
    if (hasStartCountdown) return;
    hasStartCountdown = true;
    fz::Scene& scene = gameObject().scene();
    auto* limit = scene.findObjectOfType<TimeLimit>();
    if (!limit) {
        fz::logError("Man: the scene has no TimeLimit, so the fuse is not lit");
        return;
    }
    const float total = limit->Time1 + limit->Time2 + limit->Time3;
    controller = scene.findObjectOfType<GameController>();
    captureLead();
    // Running from 0 to total in total seconds makes the value itself the time used: with 30 s, x
    // is 12 after 12 s. Any easing but linear would bend the level clock.
    tweener = fz::Tween::fromTo(0.0f, total, total, [this, total](float x) { burn(x, total); })
                  .ease(fz::Ease::Linear)
                  .useScaledTime()
                  .target(this)
                  .onComplete([this] { explode(); });
}

void Man::burn(float timeUsed, float total) {
    if (GameController* c = controller.get()) c->updateTime(timeUsed);
    if (!lead || !leadEnd) return;
    // 12 s of 30 gives 0.4, so the spark is 40% of the way; a total of zero counts as burnt out.
    const float burnt = total > 0.0f ? std::clamp(timeUsed / total, 0.0f, 1.0f) : 1.0f;
    const fz::Vec2 end = leadEnd->transform().localPosition();
    // Measured from the stored start and not from the last position, so steps do not add up
    // errors. Both ends are local positions, so lead and leadEnd need the same parent space.
    lead->transform().setLocalPosition(leadOrgPos + (end - leadOrgPos) * burnt);
}

void Man::onWin() {
    if (lead) lead->setActive(false);
    if (head) spawn(smokeWaterParticle, head->transform().position());
    tweener.kill();
    prevendHingeJointBreak();
}

void Man::explode() {
    // A torn-off head and the end of the fuse can both ask; the hero blows up once.
    if (exploded_) return;
    exploded_ = true;
    if (lead) lead->setActive(false);
    // When the head is torn off the fuse is still burning, and would go on moving the clock.
    tweener.kill();
    SoundManager::Instance().playSound(SoundManager::Sound::boom);
    if (link) spawn(boomParticleTemplate, link->transform().position());
    explodeBody();
    fz::Scene& scene = gameObject().scene();
    // Every pool and head of the level: none of them may report a win after this.
    for (Water* water : scene.findObjectsOfType<Water>()) water->onFail();
    for (ManHead* manHead : scene.findObjectsOfType<ManHead>()) manHead->failed = true;
    // The controller is stored when the fuse is lit; an explosion before that has to look it up.
    if (GameController* c =
            controller ? controller.get() : scene.findObjectOfType<GameController>())
        c->onFail();
}

void Man::explodeBody() {
    const fz::Vec2 anchor =
        explodeAnchor ? explodeAnchor->transform().position() : transform().position();
    for (fz::Transform* child : transform().children()) {
        fz::GameObject& part = child->gameObject();
        // The hinges go first, so that the push throws the parts apart instead of dragging joined
        // ones along.
        for (fz::HingeJoint2D* joint : part.getComponents<fz::HingeJoint2D>())
            joint->setEnabled(false);
        if (auto* rb = part.getComponent<fz::Rigidbody2D>()) {
            rb->removeMaterial();
            // The push grows with distance: a part 0.2 units from the anchor gets 300, one at 0.4
            // gets 600.
            rb->addForceAtPosition((child->position() - anchor) * kExplodeForce, anchor);
        }
    }
}

void Man::prevendHingeJointBreak() {
    for (fz::Transform* child : transform().children()) {
        for (fz::HingeJoint2D* joint : child->gameObject().getComponents<fz::HingeJoint2D>())
            joint->setBreakForce(kUnbreakable);
    }
}

bool Man::isInScreen() const {
    return head && FailDetector::isInScreen(head->transform().position());
}

bool Man::isMoving() const {
    return FailDetector::isMoving(headRb.get());
}

namespace {

const fz::ComponentRegistration<Man> registration("Man", [](auto& type) {
    type.field("head", &Man::head)
        .field("link", &Man::link)
        .field("lead", &Man::lead)
        .field("leadEnd", &Man::leadEnd)
        .field("explodeAnchor", &Man::explodeAnchor)
        .field("boomParticleTemplate", &Man::boomParticleTemplate)
        .field("smokeWaterParticle", &Man::smokeWaterParticle);
});

}  // namespace

}  // namespace fizzle
