/*
 * Drops rocks in endless waves from a coroutine begun at start. pour() sets the rhythm and drop()
 * makes one rock along with the timer that removes it. A template that is empty or cannot be made
 * ends the dropping.
 */
#include "game/play/motion/Rocking.h"

#include "engine/anim/Timer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/io/Log.h"

namespace fizzle {

void Rocking::start() {
    if (rock.empty()) {
        fz::logError("Rocking on '{}': no rock template; it drops nothing", gameObject().name());
        return;
    }
    fz::startCoroutine(*this, pour());
}

fz::Routine Rocking::pour() {
    while (true) {
        for (int i = 0; i < waveCount; ++i) {
            if (!drop()) co_return;
            // Also runs after a wave's last rock, so the gap between waves is this plus
            // `interval`. With the defaults, rocks fall at about 0, 0.3 and 0.6 s, and the next
            // wave begins at about 1.9 s.
            co_await fz::WaitForSeconds{kRockSpacingSeconds};
        }
        co_await fz::WaitForSeconds{interval};
    }
}

bool Rocking::drop() {
    fz::GameObject* made = fz::instantiate(rock.path, transform().position(), 0.0f);
    if (!made) {
        fz::logError("Rocking on '{}': rock template '{}' cannot be made; it stops",
                     gameObject().name(), rock.path);
        return false;
    }
    made->setActive(true);
    // The rock's own timer: it goes after its time even when the spout is gone first.
    fz::Ref<fz::GameObject> stone(made);
    // The handle is checked when the timer fires, as the rock may be gone by then.
    fz::Timer::delay(kRockLifeSeconds,
                     [stone] {
                         if (stone) stone->scene().destroy(stone.get());
                     },
                     {.owner = made});
    return true;
}

namespace {
const fz::ComponentRegistration<Rocking> registration("Rocking", [](auto& type) {
    type.field("rock", &Rocking::rock)
        .field("waveCount", &Rocking::waveCount)
        .field("interval", &Rocking::interval);
});
}  // namespace

}  // namespace fizzle
