#include "game/play/scenery/Cloud.h"

#include <cmath>
#include <random>

#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace fizzle {

namespace {

// Fixed seed: a headless run repeats itself.
std::mt19937& cloudRandom() {
    static std::mt19937 generator(11);
    return generator;
}

float randomBetween(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(cloudRandom());
}

}  // namespace

void Cloud::start() {
    fz::startCoroutine(*this, drift());
}

fz::Routine Cloud::drift() {
    direction = Left ? -1 : 1;
    delay = randomBetween(8.0f, 10.0f);
    sendAcross(cloudObj1.get());
    co_await fz::WaitForSeconds{delay};
    sendAcross(cloudObj2.get());
}

void Cloud::sendAcross(fz::GameObject* cloud) const {
    fz::Camera* camera = fz::Camera::main();
    if (!cloud || !camera) return;
    // Just inside the lower-left corner of the screen: the view's left edge.
    float edge = std::abs(camera->screenToWorld({1.0f, 1.0f}).x) + kBeyondEdge;
    float end = edge * static_cast<float>(direction);
    // A cloud starts beyond the edge it drifts away from, so either way it crosses the view.
    cloud->transform().setPosition({-end, randomBetween(-1.5f, 8.0f)});
    float seconds = std::abs(transform().position().x - end) * kSecondsPerUnit;
    fz::Ref<fz::GameObject> drifting(cloud);
    fz::Tween::moveX(*cloud, end, seconds).ease(fz::Ease::Linear).onComplete([drifting] {
        if (fz::GameObject* c = drifting.get()) c->setActive(false);
    });
}

namespace {
const fz::ComponentRegistration<Cloud> registration("Cloud", [](auto& type) {
    type.field("Left", &Cloud::Left)
        .field("cloudObj1", &Cloud::cloudObj1)
        .field("cloudObj2", &Cloud::cloudObj2);
});
}  // namespace

}  // namespace fizzle
