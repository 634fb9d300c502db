#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/devices/DismissListener.h"

namespace fizzle {

// A hair dryer that starts blowing once its trigger is tapped away: the air stream (effect,
// which carries the push) and its particles are shown, for the rest of the attempt.
class HairDryer : public fz::Behaviour {
public:
    // Scene settings.
    fz::Ref<fz::GameObject> effect;    // the working air stream
    fz::Ref<fz::GameObject> particle;  // its particles
    fz::Ref<fz::GameObject> trigger;   // the clickable object whose removal starts the dryer

    void start() override;
    void onDestroy() override { listener_.detach(); }

    void onItemClick(fz::GameObject& obj);
    void work();
    void stop();

private:
    void show(bool shown);

    DismissListener listener_;
};

}  // namespace fizzle
