#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace fizzle {

class UselessClickHint;

// What the tap handler and the level controller need of the level's hint replay. The hint
// replay behaviour (HintHelper) derives from this; there is at most one per level scene.
class HintReplay : public fz::Behaviour {
public:
    // This attempt is a replay: only the tap the replay expects may take effect.
    virtual bool inHint() const = 0;
    // Whether the tap on this clickable object is the one the replay expects now; if it is,
    // the replay advances.
    virtual bool check(fz::GameObject& clickedObj) = 0;
    // Reloads the level in replay mode.
    virtual void onHint() = 0;
    // Whether a press may pick up this movable object now: a replay lets through only the
    // object of the drag step it shows.
    virtual bool allowsDrag(const fz::GameObject& /*movable*/) const { return !inHint(); }
    // A press on a movable object ended, after a drag or without one. pressTime: scaled
    // seconds since the level was loaded, at the press.
    virtual void onDragEnd(fz::GameObject& /*movable*/, bool /*dragged*/, float /*pressTime*/) {}
};

// A clickable object that handles its own tap (it vanishes and comes back by itself): the
// tap handler hands it the tap instead of removing it, and reports no dismissal.
class ClickSelfHandler : public fz::Behaviour {
public:
    virtual void onClick() = 0;
};

// The listeners told of every object a tap removed.
using DismissEvent = fz::Event<fz::GameObject&>;

// The player's verb: every touch that begins removes the first object tagged "clickable"
// under the finger (deactivates it, with a tap effect and a sound) and tells onDismiss.
// Touches are refused while a dialog is open or over a UI widget; during a hint replay only
// the expected object goes. Taps on anything else are useless taps: three within 2 s of
// game time slide in the useless-click hint.
class ClickDismiss : public fz::Behaviour {
public:
    static constexpr float kUselessWindowSeconds = 2.0f;
    static constexpr int kUselessTapsForHint = 3;

    // Scene settings.
    fz::Ref<UselessClickHint> uselessClickHint;
    fz::TemplateRef particles;  // tap effect, spawned on a dismissed object

    DismissEvent onDismiss;
    fz::Ref<HintReplay> hintHelper;  // found on start
    int uselessClickCount = 0;       // useless taps of the last 2 s

    void start() override;
    void update() override;

private:
    void handleTouch(fz::Vec2 screenPoint);
    // True when the hit took the tap (the walk stops).
    bool tryDismiss(fz::GameObject& object);
    void countUselessClick();
};

}  // namespace fizzle
