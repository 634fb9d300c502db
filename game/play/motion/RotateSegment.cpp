#include "game/play/motion/RotateSegment.h"

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace fizzle {

void RotateSegment::start() {
    if (angles.empty() || angles.size() != times.size()) {
        fz::logError("RotateSegment on '{}': {} angles and {} times; it stays still",
                     gameObject().name(), angles.size(), times.size());
        return;
    }
    // From here on angles[k] -> angles[k + 1] takes times[k].
    angles.insert(angles.begin(), transform().rotation());
    if (isCircle) {
        times.push_back(lastCircleTime);
    } else if (angles.size() >= 3) {
        // A0 .. An then back An-1 .. A1, each turn back as long as the same turn forward.
        for (size_t i = angles.size() - 2; i >= 1; --i) angles.push_back(angles[i]);
        for (size_t i = times.size(); i-- > 0;) times.push_back(times[i]);
    } else {
        // A single target angle: swing back to the start in the same time.
        times.push_back(times[0]);
    }
    index = 0;
    fz::startCoroutine(*this, begin());
}

fz::Routine RotateSegment::begin() {
    co_await fz::WaitForSeconds{beginTime};
    turn();
}

void RotateSegment::turn() {
    const int count = static_cast<int>(angles.size());
    float next = angles[(index + 1) % count];
    // Owned by this behaviour, so the chain ends with it (or with its object).
    fz::Tween::rotate(gameObject(), next, times[index])
        .useScaledTime()
        .target(this)
        .onComplete([this, count] {
            index = (index + 1) % count;
            turn();
        });
}

namespace {
const fz::ComponentRegistration<RotateSegment> registration("RotateSegment", [](auto& type) {
    type.field("angles", &RotateSegment::angles)
        .field("times", &RotateSegment::times)
        .field("beginTime", &RotateSegment::beginTime)
        .field("isCircle", &RotateSegment::isCircle)
        .field("lastCircleTime", &RotateSegment::lastCircleTime);
});
}  // namespace

}  // namespace fizzle
