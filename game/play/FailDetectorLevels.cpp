/*
 * Holds the dead-end rules of single levels, mostly as overrides of isFail, which the base
 * detector polls and asks again before it reports. Most rules compare the hero's head or link, or
 * another object, with limits set in the class or in the scene; FailDetector_catapult_5 instead
 * sets a flag from a delayed check. Rules that depend on the hero answer no without one. The
 * registrations at the end make each class loadable by name.
 */
#include "game/play/FailDetectorLevels.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace fizzle {

namespace {

// Still, with the link at or below maxY.
bool stillBelow(const std::optional<fz::Vec2>& link, float maxY, bool still) {
    // The optional is tested before it is read, so a missing hero or link gives false. With maxY
    // -6.5, a still hero with the link at -7 fails, and one at -6 does not.
    return link && link->y <= maxY && still;
}

}  // namespace

bool FailDetector_catapult_3::isFail() const {
    std::optional<fz::Vec2> head = headPosition();
    if (!head) return false;
    // A head this low decides the matter alone, even while the hero is moving.
    if (head->y <= minY) return true;
    // The head must be outside both circles. With radio1 at 2, a head 1.5 from center1 is not
    // away, however far it is from center2.
    bool away = (*head - center1).length() > radio1 && (*head - center2).length() > radio2;
    return away && manIsStill();
}

// This hides the base method rather than overriding it, so the base must be called by name to keep
// clickableCount right. Dismissals get here through the onDismissed override.
void FailDetector_catapult_5::onItemClick(fz::GameObject& obj) {
    FailDetector::onItemClick(obj);
    if (trigger.get() == &obj) fz::startCoroutine(*this, judgeBalloon());
}

fz::Routine FailDetector_catapult_5::judgeBalloon() {
    co_await fz::WaitForSeconds{kJudgeAfterSeconds};
    fz::GameObject* b = balloon.get();
    // A balloon that is gone or being destroyed is no failure. Once set, failed is not cleared
    // here, so the base's second check gets the same answer.
    if (b && !b->isDestroying() && b->transform().position().y < minY) failed = true;
}

bool FailDetector_fall_10::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_fall_3::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_fall_4::isFail() const {
    // With no height limit, a hero who pauses anywhere is spared only by moving again before the
    // base's second check.
    return manIsStill();
}

bool FailDetector_fall_6::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_fan_7::isFail() const {
    std::optional<fz::Vec2> link = linkPosition();
    if (!link) return false;
    // The corner test needs both coordinates beyond the limit. With rightTop at (3, 5), a link at
    // (4, 6) fails, while one at (4, 2) fails only if it is at or below minY.
    return link->y <= minY || (link->x > rightTop.x && link->y > rightTop.y);
}

bool FailDetector_seesaw_7::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_seesaw_9::isFail() const {
    std::optional<fz::Vec2> head = headPosition();
    // Unlike most rules here, this one keeps the base's wait for owed taps and listed bodies. A
    // hero at rest inside the circle is not a dead end.
    return baseRule() && head && (*head - center).length() > radio;
}

bool FailDetector_shower_2::isFail() const {
    if (clickableCount > 0) return false;
    const fz::Rigidbody2D* a = box1.get();
    const fz::Rigidbody2D* b = box2.get();
    // A level missing its boxes has nothing to judge.
    if (!a || !b) return false;
    fz::Vec2 pa = a->transform().position();
    fz::Vec2 pb = b->transform().position();
    // One lost box is enough, whatever the other is doing, and this is decided before the trigger
    // is needed.
    if (!isInScreen(pa) || !isInScreen(pb)) return true;
    const fz::GameObject* t = trigger.get();
    if (!t) return false;
    auto settled = [](const fz::Rigidbody2D* box) {
        // Only vertical speed counts, so a box sliding sideways is settled.
        return std::abs(box->velocity().y) <= kSettledSpeed;
    };
    float triggerY = t->transform().position().y;
    // With the trigger at 3, boxes at 0.5 and 0.9 lie 2.5 and 2.1 below it and fail; a box at 1 is
    // exactly 2 below and does not.
    return settled(a) && settled(b) && triggerY - pa.y > kBelowTrigger &&
           triggerY - pb.y > kBelowTrigger;
}

bool FailDetector_sliderA8::isFail() const {
    const fz::GameObject* b = ball.get();
    return b && b->transform().position().y <= kMaxBallY && manIsStill();
}

namespace {

template <class T>
using Registration = fz::ComponentRegistration<T>;

// addFields registers the inherited settings, and the level's own follow; leaving it out would
// keep rigid, clickableCount and the others from being read for this class.
const Registration<FailDetector_catapult_3> catapult3("FailDetector_catapult_3", [](auto& type) {
    FailDetector::addFields(type);
    type.field("center1", &FailDetector_catapult_3::center1)
        .field("center2", &FailDetector_catapult_3::center2)
        .field("radio1", &FailDetector_catapult_3::radio1)
        .field("radio2", &FailDetector_catapult_3::radio2)
        .field("minY", &FailDetector_catapult_3::minY);
});
const Registration<FailDetector_catapult_5> catapult5("FailDetector_catapult_5", [](auto& type) {
    FailDetector::addFields(type);
    type.field("trigger", &FailDetector_catapult_5::trigger)
        .field("balloon", &FailDetector_catapult_5::balloon)
        .field("minY", &FailDetector_catapult_5::minY);
});
// A class without settings of its own passes addFields directly as its registration callback.
const Registration<FailDetector_fall_10> fall10("FailDetector_fall_10",
                                                FailDetector::addFields<FailDetector_fall_10>);
const Registration<FailDetector_fall_3> fall3("FailDetector_fall_3",
                                              FailDetector::addFields<FailDetector_fall_3>);
const Registration<FailDetector_fall_4> fall4("FailDetector_fall_4",
                                              FailDetector::addFields<FailDetector_fall_4>);
const Registration<FailDetector_fall_6> fall6("FailDetector_fall_6",
                                              FailDetector::addFields<FailDetector_fall_6>);
const Registration<FailDetector_fan_7> fan7("FailDetector_fan_7", [](auto& type) {
    FailDetector::addFields(type);
    type.field("minY", &FailDetector_fan_7::minY).field("rightTop", &FailDetector_fan_7::rightTop);
});
const Registration<FailDetector_seesaw_7> seesaw7("FailDetector_seesaw_7",
                                                  FailDetector::addFields<FailDetector_seesaw_7>);
const Registration<FailDetector_seesaw_9> seesaw9("FailDetector_seesaw_9", [](auto& type) {
    FailDetector::addFields(type);
    type.field("center", &FailDetector_seesaw_9::center)
        .field("radio", &FailDetector_seesaw_9::radio);
});
const Registration<FailDetector_shower_2> shower2("FailDetector_shower_2", [](auto& type) {
    FailDetector::addFields(type);
    type.field("trigger", &FailDetector_shower_2::trigger)
        .field("box1", &FailDetector_shower_2::box1)
        .field("box2", &FailDetector_shower_2::box2);
});
const Registration<FailDetector_sliderA8> sliderA8("FailDetector_sliderA8", [](auto& type) {
    FailDetector::addFields(type);
    type.field("ball", &FailDetector_sliderA8::ball);
});

}  // namespace

}  // namespace fizzle
