#pragma once

#include <functional>

#include "engine/anim/Tween.h"

namespace fz {

// Tweens and callbacks chained on one timeline, for "after A do B":
//
//   Sequence::create()
//       .append(Tween::scale(star, 1.4f, 0.2f))
//       .append(Tween::scale(star, 1.0f, 0.1f))
//       .appendInterval(0.12f)
//       .appendCallback([this] { showButtons(); });
//
// A tween put in a sequence is driven by it (its own delay, loops and callbacks still
// apply; its clock and start moment are the sequence's). Build it in the frame it is
// made; the Tween settings (loops, onComplete, useScaledTime, kill...) apply to the whole.
class Sequence : public Tween {
public:
    static Sequence create();

    Sequence& append(const Tween& tween);
    // Starts together with the item appended last.
    Sequence& join(const Tween& tween);
    Sequence& insert(float at, const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float at, std::function<void()> callback);

private:
    using Tween::Tween;
};

}  // namespace fz
