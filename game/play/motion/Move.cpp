#include "game/play/motion/Move.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/physics/Rigidbody2D.h"

namespace fizzle {

void Move::start() {
    rb = getComponent<fz::Rigidbody2D>();
    if (!rb) rb = gameObject().addComponent<fz::Rigidbody2D>();
    rb->setBodyType(fz::RigidbodyType2D::Kinematic);
    if (pos.size() < 2) return;
    if (speed < 0.0f) {
        fz::logError("Move on '{}': speed {} is negative; it stays where it is",
                     gameObject().name(), speed);
        return;
    }

    // Back and forth: P0 .. Pn-1 then the inner ones back, Pn-2 .. P1.
    temp = pos;
    if (!isCircle) {
        for (size_t i = pos.size() - 2; i >= 1; --i) temp.push_back(pos[i]);
    }
    if (!canTravel()) return;
    rb->setPosition(temp[0]->transform().position());
    indexStart = 0;
    indexEnd = 1;
    fz::startCoroutine(*this, travel());
}

fz::Routine Move::travel() {
    const int count = static_cast<int>(temp.size());
    // Segments that are over as soon as they begin follow each other in the same frame, but
    // a path whose waypoints all lie on one spot would go round for ever: one lap per frame.
    int switchesThisFrame = 0;
    while (true) {
        if (!canTravel()) co_return;
        fz::Vec2 from = temp[indexStart]->transform().position();
        fz::Vec2 to = temp[indexEnd]->transform().position();
        rb->setVelocity((to - from).normalized() * speed);

        while (true) {
            if (!canTravel()) co_return;
            fz::Vec2 ahead = temp[indexEnd]->transform().position() - transform().position();
            // Past the waypoint once it lies more than 90 degrees off the heading.
            bool passed = fz::dot(rb->velocity(), ahead) < 0.0f;
            if (ahead.length() < kArriveDistance || passed) break;
            switchesThisFrame = 0;
            co_await fz::NextFrame{};
        }
        // No snap onto the waypoint: the overshoot is carried into the next segment.
        indexStart = (indexStart + 1) % count;
        indexEnd = (indexEnd + 1) % count;
        if (++switchesThisFrame >= count) {
            switchesThisFrame = 0;
            co_await fz::NextFrame{};
        }
    }
}

bool Move::canTravel() {
    if (!rb) {
        fz::logError("Move on '{}': its body is gone; the platform stops", gameObject().name());
        temp.clear();
        return false;
    }
    for (size_t i = 0; i < temp.size(); ++i) {
        // Being destroyed counts as gone: it is, by the end of the frame.
        if (temp[i] && !temp[i]->isDestroying()) continue;
        size_t waypoint = i < pos.size() ? i : temp.size() - i;  // back along the path
        fz::logError("Move on '{}': waypoint {} is gone; the platform stops", gameObject().name(),
                     waypoint);
        halt();
        return false;
    }
    return true;
}

void Move::halt() {
    if (rb) rb->setVelocity({0, 0});
    temp.clear();
}

namespace {
const fz::ComponentRegistration<Move> registration("Move", [](auto& type) {
    type.field("pos", &Move::pos).field("speed", &Move::speed).field("isCircle", &Move::isCircle);
});
}  // namespace

}  // namespace fizzle
