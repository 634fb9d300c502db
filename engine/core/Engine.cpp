#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"

namespace fz {

namespace {
Engine* currentEngine = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() : scene_(*this), sceneManager_(*this) {
    previous_ = currentEngine;
    currentEngine = this;
    Time::reset();
}

Engine::~Engine() {
    // Objects first: their onDestroy may still talk to systems.
    scene_.destroyAll();
    systemIndex_.clear();
    systems_.clear();
    currentEngine = previous_;
}

Engine& Engine::current() {
    assert(currentEngine && "no Engine is running");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::addSystem(std::type_index type, std::unique_ptr<System> system) {
    systemIndex_[type] = system.get();
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                               [](int order, const auto& s) { return order < s->order(); });
    systems_.insert(at, std::move(system));
}

template <class F>
void Engine::forEachSystem(F&& call) {
    // Copy: a system may make another on first use.
    std::vector<System*> running;
    running.reserve(systems_.size());
    for (auto& s : systems_) running.push_back(s.get());
    for (System* s : running) call(*s);
}

void Engine::step(float realDeltaSeconds) {
    float dt = std::clamp(realDeltaSeconds, 0.0f, kMaxDeltaTime);
    Time::unscaledDeltaTime_ = dt;
    Time::unscaledTime_ += dt;
    Time::frameRuns_ = !Time::held();
    Time::deltaTime_ = dt * Time::effectiveScale();
    Time::time_ += Time::deltaTime_;
    ++Time::frameCount_;
    if (Time::frameRuns_) ++Time::runFrameCount_;

    forEachSystem([](System& s) { s.beginFrame(); });
    scene_.runStarts();

    fixedAccumulator_ += Time::deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        Time::inFixedStep_ = true;
        scene_.fixedUpdate();
        forEachSystem([](System& s) { s.fixedStep(Time::fixedDeltaTime); });
        Time::inFixedStep_ = false;
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    // After a long stall, drop the backlog rather than fast-forwarding through it.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;

    scene_.runStarts();
    scene_.update();
    forEachSystem([](System& s) { s.afterUpdate(); });
    scene_.lateUpdate();
    forEachSystem([](System& s) { s.render(); });
    scene_.flushDestroys();
    sceneManager_.processPendingLoad();
    forEachSystem([](System& s) { s.endFrame(); });
}

void Engine::run(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) step(frameSeconds);
}

void Engine::notifyBehaviourStopped(Behaviour& behaviour) {
    forEachSystem([&](System& s) { s.behaviourStopped(behaviour); });
}

void Engine::notifyObjectDestroyed(GameObject& object) {
    forEachSystem([&](System& s) { s.objectDestroyed(object); });
}

void Engine::markLevelLoaded() {
    Time::levelLoadTime_ = Time::time_;
    // What the new scene makes while it loads takes part from the next frame that runs, as
    // when the game starts on this scene, even if the scene cover holds this frame.
    Time::frameRuns_ = true;
    // A scene's physics steps count from its own start, not from where the previous scene
    // left the step clock: a level plays the same whether it is the run's first scene or is
    // reached through the menus, so a recorded hint replays as recorded.
    fixedAccumulator_ = 0.0;
}

}  // namespace fz
