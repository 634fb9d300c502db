/*
 * Keeps a shake going as a chain: three scale tweens in a row, then a timer that calls shake
 * again. One round is 0.1 + 0.1 + 0.067 s of motion and 2 s of rest, about 2.27 s.
 */
#include "game/ui/ButtonShake.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/Timer.h"
#include "engine/anim/Tween.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace fizzle {

void ButtonShake::shakeRewardBtn() {
    shake(gameObject(), *this);
}

void ButtonShake::shake(fz::GameObject& target, fz::Behaviour& owner) {
    fz::Ref<fz::GameObject> object(&target);
    fz::Ref<fz::Behaviour> shaker(&owner);
    fz::Sequence::create()
        .append(fz::Tween::scale(target, kSquashScale, kSquashTime))
        .append(fz::Tween::scale(target, kStretchScale, kStretchTime))
        .append(fz::Tween::scale(target, 1.0f, kSettleTime))
        .onComplete([object, shaker] {
            if (!shaker) return;
            fz::Timer::delay(kRestTime,
                             [object, shaker] {
                                 // Tested again after the rest, because the target can be
                                 // destroyed while the timer waits; not calling shake ends the
                                 // chain.
                                 if (object && shaker) shake(*object, *shaker);
                             },
                             {.useRealTime = true, .owner = shaker.get()});
        });
}

namespace {
const fz::ComponentRegistration<ButtonShake> registration("ButtonShake");
}  // namespace

}  // namespace fizzle
