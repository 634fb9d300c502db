#include "game/play/FailDetectorLevels.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace fizzle {

namespace {

// Still, with the link at or below maxY.
bool stillBelow(const std::optional<fz::Vec2>& link, float maxY, bool still) {
    return link && link->y <= maxY && still;
}

}  // namespace

bool FailDetector_catapult_3::isFail() const {
    std::optional<fz::Vec2> head = headPosition();
    if (!head) return false;
    if (head->y <= minY) return true;
    bool away = (*head - center1).length() > radio1 && (*head - center2).length() > radio2;
    return away && manIsStill();
}

void FailDetector_catapult_5::onItemClick(fz::GameObject& obj) {
    FailDetector::onItemClick(obj);
    if (trigger.get() == &obj) fz::startCoroutine(*this, judgeBalloon());
}

fz::Routine FailDetector_catapult_5::judgeBalloon() {
    co_await fz::WaitForSeconds{kJudgeAfterSeconds};
    fz::GameObject* b = balloon.get();
    if (b && !b->isDestroying() && b->transform().position().y < minY) failed = true;
}

bool FailDetector_fall_10::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_fall_3::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_fall_4::isFail() const {
    return manIsStill();
}

bool FailDetector_fall_6::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_fan_7::isFail() const {
    std::optional<fz::Vec2> link = linkPosition();
    if (!link) return false;
    return link->y <= minY || (link->x > rightTop.x && link->y > rightTop.y);
}

bool FailDetector_seesaw_7::isFail() const {
    return stillBelow(linkPosition(), kMaxLinkY, manIsStill());
}

bool FailDetector_seesaw_9::isFail() const {
    std::optional<fz::Vec2> head = headPosition();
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
    if (!isInScreen(pa) || !isInScreen(pb)) return true;
    const fz::GameObject* t = trigger.get();
    if (!t) return false;
    auto settled = [](const fz::Rigidbody2D* box) {
        return std::abs(box->velocity().y) <= kSettledSpeed;
    };
    float triggerY = t->transform().position().y;
    return settled(a) && settled(b) && triggerY - pa.y > kBelowTrigger &&
           triggerY - pb.y > kBelowTrigger;
}

bool FailDetector_sliderA8::isFail() const {
    const fz::GameObject* b = ball.get();
    return b && b->transform().position().y <= kMaxBallY && manIsStill();
}

}  // namespace fizzle
