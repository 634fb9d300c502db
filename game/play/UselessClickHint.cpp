/*
 * Slides a hint panel in and out with two opposite relative tweens joined by a timer, while showed
 * blocks another call until the way back is done.
 */
#include "game/play/UselessClickHint.h"

#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace fizzle {

void UselessClickHint::showHint() {
    if (showed) return;
    showed = true;
    fz::Tween::moveY(gameObject(), -kSlideDistance, ANIM_TIME).relative();
    // The timer starts together with the slide, not after it: of its 2 s, 0.5 s go to sliding in
    // and 1.5 s to standing still.
    fz::Timer::delay(kShowSeconds, [this] { hideHint(); }, {.owner = this});
}

void UselessClickHint::hideHint() {
    fz::Tween::moveY(gameObject(), kSlideDistance, ANIM_TIME).relative().onComplete([this] {
        // Cleared on completion rather than at the start of the slide back, so a new call cannot
        // start a second move while this one runs.
        showed = false;
    });
}

namespace {
const fz::ComponentRegistration<UselessClickHint> registration("UselessClickHint");
}  // namespace

}  // namespace fizzle
