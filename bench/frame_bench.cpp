// How long the frame driver takes for scenes of growing size.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public fz::Behaviour {
public:
    // A quarter turn per second: at the 1/60 s step used below, 1.5 degrees a frame.
    void update() override {
        transform().setLocalRotation(transform().localRotation() + 90.0f * fz::Time::deltaTime());
    }
};

// Half of the objects hang under another spinning one, so their place in the world depends on a
// parent that moves too. Arg(100) makes 200 behaviours, hence the count * 2 items per iteration.
void FrameWithBehaviours(benchmark::State& state) {
    fz::Engine engine;
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        fz::GameObject* parent = engine.scene().createObject("parent");
        parent->addComponent<Spinner>();
        engine.scene().createObject("child", &parent->transform())->addComponent<Spinner>();
    }
    for (auto _ : state) engine.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(FrameWithBehaviours)->Arg(100)->Arg(1000);

void CreateAndDestroyObjects(benchmark::State& state) {
    fz::Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine.scene().destroy(engine.scene().createObject("short-lived"));
        }
        // Inside the timed loop, so whatever the engine leaves to a frame for new and destroyed
        // objects counts too.
        engine.step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(CreateAndDestroyObjects);

}  // namespace
