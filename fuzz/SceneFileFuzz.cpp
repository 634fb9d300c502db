// Scene files with template instances, overrides and a base, built into a live scene. The
// templates are the fixture set under fuzz/templates; the component types are the game's.
#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "fuzz/FuzzTarget.h"

FIZZLE_FUZZ_TARGET(SceneFile) {
    static fz::Engine& engine = []() -> fz::Engine& {
        fz::Resources::setRoot(FIZZLE_FUZZ_DIR "/templates");
        static fz::Engine made;
        return made;
    }();
    auto json = fz::parseJson(input, "fuzz scene");
    if (!json) return;
    fz::SceneLoader::buildScene(engine.scene(), *json, "fuzz scene");
    engine.scene().destroyAll();
}
