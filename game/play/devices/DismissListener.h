#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/play/ClickDismiss.h"

namespace fz {
class Scene;
}

namespace fizzle {

// A device's listener on the tap handler's removals. It detaches when the device goes, so a
// device destroyed before the end of the level is never called back.
class DismissListener {
public:
    DismissListener() = default;
    DismissListener(const DismissListener&) = delete;
    DismissListener& operator=(const DismissListener&) = delete;
    ~DismissListener() { detach(); }

    // False (and nothing attached) when the scene has no tap handler.
    bool attach(fz::Scene& scene, std::function<void(fz::GameObject&)> onDismiss);
    void detach();

private:
    fz::Ref<ClickDismiss> taps_;
    DismissEvent::Id id_ = 0;
};

}  // namespace fizzle
