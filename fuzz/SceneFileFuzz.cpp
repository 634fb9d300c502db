// Scene files with template instances, overrides and a base, built into a live scene the way
// the scene manager loads one, then run for a few frames with a physics step each. The templates
// are the fixture set under fuzz/templates; the component types are the game's.
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "fuzz/FuzzTarget.h"

namespace {

// Sizes and places reach Box2D only once bodies move and touch. Bodies piled on one spot cost
// contacts with the square of their count (a thousand take seconds a step): correct, only slow,
// so a scene with more bodies than any level has is built but not stepped.
constexpr int kFrames = 5;
constexpr size_t kMaxSteppedBodies = 256;

}  // namespace

FIZZLE_FUZZ_TARGET(SceneFile) {
    static fz::Engine& engine = []() -> fz::Engine& {
        fz::Resources::setRoot(FIZZLE_FUZZ_DIR "/templates");
        static fz::Engine made;
        return made;
    }();
    auto json = fz::parseJson(input, "fuzz scene");
    if (!json || !fz::SceneLoader::fitsLimits(*json, "fuzz scene")) return;
    fz::SceneLoader::buildScene(engine.scene(), *json, "fuzz scene");
    constexpr bool kInactiveToo = true;
    if (engine.scene().findObjectsOfType<fz::Rigidbody2D>(kInactiveToo).size() <=
        kMaxSteppedBodies) {
        for (int frame = 0; frame < kFrames; ++frame) engine.step(fz::Time::fixedDeltaTime);
    }
    engine.scene().destroyAll();
}
