/*
 * Places a temporary particle effect in a scene and finds the canvas order that such an effect can
 * be drawn against. The spawner sets the sorting order and works out the lifetime in one pass over
 * the copy's root and direct children, then leaves the removal to a timer owned by the copy.
 */
#include "game/hints/HintEffect.h"

#include <algorithm>
#include <string>

#include "engine/anim/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace fizzle {

void spawnHintEffect(fz::Scene& scene, std::string_view templatePath, fz::Vec2 at,
                     int sortingOrder) {
    if (templatePath.empty()) return;
    fz::GameObject* copy = fz::SceneLoader::instantiate(scene, templatePath, at, 0.0f, nullptr);
    if (!copy) return;  // the loader has logged why

    float life = 0.0f;
    auto sort = [&](fz::GameObject& object) {
        auto* particles = object.getComponent<fz::ParticleSystem>();
        if (!particles) return;
        particles->setSortingOrder(sortingOrder);
        // The last particle can be born at the end of the duration and live for the longest
        // lifetime. With 1.0 + 0.5 s on the root and 0.4 + 2.0 s on a child, the copy stays for
        // 2.4 s.
        life = std::max(life, particles->duration + particles->startLifetime.max);
    };
    sort(*copy);
    for (fz::Transform* child : copy->transform().children()) sort(child->gameObject());

    // The timer holds a reference and not the raw pointer, and checks it before destroying the
    // copy.
    fz::Ref<fz::GameObject> gone(copy);
    fz::Timer::delay(life,
                     [gone] {
                         if (fz::GameObject* object = gone.get()) object->scene().destroy(object);
                     },
                     {.useRealTime = true, .owner = copy});
}

int enclosingCanvasOrder(const fz::Transform& from) {
    for (const fz::Transform* t = from.parent(); t; t = t->parent()) {
        if (auto* canvas = t->gameObject().getComponent<fz::Canvas>())
            return canvas->sortingOrder();
    }
    return 0;
}

}  // namespace fizzle
