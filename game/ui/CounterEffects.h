#pragma once

#include <functional>
#include <string_view>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fz {
class Behaviour;
class GameObject;
class Scene;
class Transform;
}  // namespace fz

namespace fizzle {

// What the counters of stored amounts (coins, hints) do alike when the amount changes.

// a + b, held within the int range instead of wrapping.
int addWithinIntRange(int a, int b);

// A stored count (coins, hints) after `amount` from `from`: between 0 and the largest int;
// spending more than is stored leaves 0 and is logged.
int countAfter(std::string_view what, int stored, int amount, std::string_view from);

// Spawns a one-shot particle template at a world point, its particle systems (root and direct
// children) drawn at `sortingOrder`, and removes the copy once its last particle has died (real
// time: the effects play over paused dialogs too). A part without a particle system is a fault
// of the template and is logged. Nothing when the path is empty.
void spawnCounterEffect(fz::Scene& scene, std::string_view templatePath, fz::Vec2 at,
                        int sortingOrder);

// Sorting order of the first ancestor of `from` (not `from` itself) with a canvas; 0 if none.
int enclosingCanvasOrder(const fz::Transform& from);

// Scales `icon` to `scale` in `upSeconds`, then back to 1 in `downSeconds`, in `slot` (a new
// pulse takes over from a running one). `owner` holds `slot`; nothing runs once it is gone.
void pulseIcon(fz::Behaviour& owner, fz::Tween& slot, const fz::Ref<fz::GameObject>& icon,
               float scale, float upSeconds, float downSeconds);

// Counts `shown` to `end` in `seconds` as whole numbers, calling `show` at every step, in
// `slot`: a newer count takes over from where the running one has got to.
void countTo(fz::Behaviour& owner, fz::Tween& slot, int& shown, int end, float seconds,
             std::function<void(int)> show);

// The "+N" of a gain beside its counter, in seconds of unscaled time and canvas units.
struct GainPopup {
    float seconds = 1.0f;      // from showing to gone
    float popSeconds = 0.15f;  // its pop in, at the start
    float fadeFrom = 0.6f;     // share of `seconds` after which it fades out
    float rise = 24.0f;        // how far it drifts up
};

// Shows `popup` (inactive while idle; a CanvasGroup on it fades it) at `home`, its anchored
// position: it pops in, drifts up and fades out, then is inactive again. A newer gain in
// `slot` starts it over.
void popGain(fz::Behaviour& owner, fz::Tween& slot, const fz::Ref<fz::GameObject>& popup,
             fz::Vec2 home, const GainPopup& timing = {});

}  // namespace fizzle
