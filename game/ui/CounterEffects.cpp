#include "game/ui/CounterEffects.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/Timer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace fizzle {

int addWithinIntRange(int a, int b) {
    // Added in 64 bits, where two ints can't overflow; the clamp then makes the narrowing cast
    // exact.
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int countAfter(std::string_view what, int stored, int amount, std::string_view from) {
    int next = addWithinIntRange(stored, amount);
    // With 5 stored and an amount of -8, next is -3, so the shortfall is logged and the count
    // becomes 0.
    if (next >= 0) return next;
    fz::logError("{}: {} from '{}' is more than the {} stored; 0 left", what, amount, from, stored);
    return 0;
}

void spawnCounterEffect(fz::Scene& scene, std::string_view templatePath, fz::Vec2 at,
                        int sortingOrder) {
    if (templatePath.empty()) return;
    fz::GameObject* copy = fz::SceneLoader::instantiate(scene, templatePath, at, 0.0f, nullptr);
    if (!copy) return;  // the loader has logged why

    float life = 0.0f;
    auto sort = [&](fz::GameObject& object) {
        auto* particles = object.getComponent<fz::ParticleSystem>();
        if (!particles) {
            fz::logError("{}: '{}' of the effect has no particle system", templatePath,
                         object.name());
            return;
        }
        particles->setSortingOrder(sortingOrder);
        // A particle born at the very end of the emission still lives its full lifetime: duration
        // 1 s and a longest lifetime of 0.5 s give 1.5 s. The longest system decides for the whole
        // effect.
        life = std::max(life, particles->duration + particles->startLifetime.max);
    };
    sort(*copy);
    for (fz::Transform* child : copy->transform().children()) sort(child->gameObject());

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

void pulseIcon(fz::Behaviour& owner, fz::Tween& slot, const fz::Ref<fz::GameObject>& icon,
               float scale, float upSeconds, float downSeconds) {
    fz::GameObject* target = icon.get();
    if (!target) return;
    slot.kill();
    // A pulse cut short may leave the icon enlarged; each new one starts from 1.
    target->transform().setLocalScale({1.0f, 1.0f});
    fz::Ref<fz::Behaviour> alive(&owner);
    // Points into the owner, so it may be written through only while `alive` still finds the
    // owner.
    fz::Tween* back = &slot;
    slot = fz::Tween::scale(*target, scale, upSeconds).onComplete([alive, back, icon, downSeconds] {
        fz::GameObject* object = icon.get();
        if (alive.get() && object) *back = fz::Tween::scale(*object, 1.0f, downSeconds);
    });
}

void countTo(fz::Behaviour& owner, fz::Tween& slot, int& shown, int end, float seconds,
             std::function<void(int)> show) {
    slot.kill();
    int* value = &shown;
    // The start is read from `shown` itself: a count from 10 to 20 cut off at 14 by a new end of
    // 30 goes on from 14. `shown` must live as long as the owner the tween is tied to.
    slot = fz::Tween::toInt([value] { return *value; },
                            [value, show = std::move(show)](int step) {
                                *value = step;
                                show(step);
                            },
                            end, seconds)
               .target(&owner);
}

void popGain(fz::Behaviour& owner, fz::Tween& slot, const fz::Ref<fz::GameObject>& popup,
             fz::Vec2 home, const GainPopup& timing) {
    fz::GameObject* target = popup.get();
    if (!target) return;
    slot.kill();
    target->setActive(true);
    auto place = [popup, home, timing](float t) {
        fz::GameObject* object = popup.get();
        if (!object) return;
        if (auto* rect = object->getComponent<fz::RectTransform>()) {
            float drift = fz::applyEase(fz::Ease::OutQuad, t) * timing.rise;
            rect->setAnchoredPosition({home.x, home.y + drift});
        }
        float pop = fz::applyEase(fz::Ease::OutBack, t * timing.seconds / timing.popSeconds);
        object->transform().setLocalScale({pop, pop});
        if (auto* group = object->getComponent<fz::CanvasGroup>()) {
            float fade = (t - timing.fadeFrom) / (1.0f - timing.fadeFrom);
            group->alpha = 1.0f - std::clamp(fade, 0.0f, 1.0f);
        }
    };
    place(0.0f);
    slot = fz::Tween::fromTo(0.0f, 1.0f, timing.seconds, place)
               .ease(fz::Ease::Linear)
               .target(&owner)
               .onComplete([popup] {
                   if (fz::GameObject* object = popup.get()) object->setActive(false);
               });
}

}  // namespace fizzle
