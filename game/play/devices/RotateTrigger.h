#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/play/devices/DismissListener.h"

namespace fizzle {

class CRotate;

// Starts a wheel turning once its trigger is tapped away: enables the wheel's turning
// behaviour (a CRotate, left disabled in the scene), for the rest of the attempt.
class RotateTrigger : public fz::Behaviour {
public:
    // Scene settings.
    fz::Ref<fz::GameObject> trigger;
    fz::Ref<CRotate> rotate;  // disabled in the scene until triggered

    void start() override;
    void onDestroy() override { listener_.detach(); }

    void onItemClick(fz::GameObject& obj);
    void work();

private:
    DismissListener listener_;
};

}  // namespace fizzle
