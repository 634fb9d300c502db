#include "game/play/ManReDeal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/ManSkin.h"

namespace fizzle {

void ManReDeal::awake() {
    // Depth first, over a copy: dealing adds components, never children, but stay safe.
    std::vector<fz::Transform*> pending(transform().children().rbegin(),
                                        transform().children().rend());
    while (!pending.empty()) {
        fz::Transform* part = pending.back();
        pending.pop_back();
        deal(part->gameObject());
        const auto& children = part->children();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void ManReDeal::deal(fz::GameObject& part) {
    if (auto* renderer = part.getComponent<fz::SpriteRenderer>()) {
        renderer->setSortingOrder(renderer->sortingOrder() + baseOrder);
        // A part drawn without a sprite has no skin key; one dressed by its template keeps it.
        if (renderer->sprite() && !part.getComponent<ManSkin>()) {
            part.addComponent<ManSkin>()->key = renderer->sprite()->name();
        }
    }
    if (auto* particles = part.getComponent<fz::ParticleSystem>()) {
        particles->setSortingOrder(particles->sortingOrder() + baseOrder);
        const fz::ComponentType* realTime = fz::ComponentRegistry::global().find(kRealTimeParticle);
        if (realTime && !realTime->get(part)) realTime->add(part);
    }
}

namespace {
const fz::ComponentRegistration<ManReDeal> registration("ManReDeal", [](auto& type) {
    type.field("baseOrder", &ManReDeal::baseOrder);
});
}  // namespace

}  // namespace fizzle
