#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/OwnerLink.h"
#include "engine/core/Behaviour.h"
#include "engine/core/System.h"

namespace fz {

// Plays an AnimatorController on its object: one current state at a time, entered by
// play(), by a transition whose trigger and conditions hold, or at the end of the
// previous state's clip. Animators advance in the afterUpdate phase (after routines),
// so a trigger set during update takes effect in the same frame.
//
// Events at clip times go, in this order, to the event handler, to the listeners of
// that name, and to every behaviour on the object whose type registered a method of
// that name (registerEventMethod), like a platform's animation events.
//
// In a scene file: {"type": "Animator", "updateMode": "UnscaledTime", "controller":
// "Animators/DialogPopup"}, or the controller inline (see AnimatorController).
class Animator : public Behaviour {
public:
    enum class UpdateMode {
        Normal,        // scaled time: stands still while the time scale is 0
        UnscaledTime,  // real time: dialogs and the scene cover animate while paused
    };
    UpdateMode updateMode = UpdateMode::Normal;

    // Enters the controller's default state.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Enters a state at once (normalizedTime 0..1 into its clip); false for an unknown name.
    bool play(std::string_view stateName, float normalizedTime = 0.0f);
    // A trigger stays set until a transition consumes it or it is reset.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value) { setFloat(name, value ? 1.0f : 0.0f); }
    bool getBool(std::string_view name) const { return getFloat(name) != 0.0f; }
    void setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
    int getInteger(std::string_view name) const { return static_cast<int>(getFloat(name)); }

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const {
        return state_ >= 0 && currentStateName() == name;
    }
    // Seconds into the current pass of the clip.
    float stateTime() const { return static_cast<float>(time_); }
    // Time in the state over its clip length: past 1 once a looping clip went round.
    float normalizedTime() const;
    // The clip length of a state by name (0 when unknown).
    float stateLength(std::string_view stateName) const;

    // The last value a track wrote into a float channel ("alpha"), or fallback.
    float channel(std::string_view name, float fallback = 0.0f) const;

    void setEventHandler(std::function<void(const std::string&)> handler);
    // With an owner, the listener goes with the owner's destruction.
    void addEventListener(std::string name, std::function<void()> listener,
                          const Object* owner = nullptr);
    void removeEventListeners(const Object* owner);

    // Once at start-up: events named `name` call `method` on every T of the animator's object.
    template <class T>
    static void registerEventMethod(const std::string& name, void (T::*method)()) {
        eventMethods().push_back({name, [method](Behaviour& b) {
                                      auto* receiver = dynamic_cast<T*>(&b);
                                      if (receiver) (receiver->*method)();
                                      return receiver != nullptr;
                                  }});
    }

    // One animation step; the AnimatorSystem calls it every frame the animator runs.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Listener {
        std::string name;
        std::function<void()> call;
        OwnerLink owner;
    };
    struct EventMethod {
        std::string name;
        std::function<bool(Behaviour&)> invoke;
    };
    static std::vector<EventMethod>& eventMethods();

    const AnimatorState& current() const {
        return controller_->states[static_cast<size_t>(state_)];
    }
    void enter(int state);
    bool takeTransition();
    bool transitionHolds(const AnimatorTransition& t) const;
    void runClip(double dt);
    // Fires the events in (from, to], and at `from` too when the pass has just begun.
    // False when a callback moved the animator to another state.
    bool fireEvents(double from, double to);
    void dispatch(const std::string& name);
    void sample();
    void sampleAt(float time);

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double time_ = 0.0;     // in the current pass
    double elapsed_ = 0.0;  // since entering the state
    bool clipDone_ = false;
    bool passFresh_ = false;  // the events at the start of this pass are still to fire
    unsigned entries_ = 0;    // counts state entries, so a callback's jump is noticed
    std::map<std::string, float, std::less<>> parameters_;
    std::set<std::string, std::less<>> triggers_;
    std::map<std::string, float, std::less<>> channels_;
    std::function<void(const std::string&)> handler_;
    std::vector<Listener> listeners_;
    std::set<std::string, std::less<>> unheard_;
};

// Advances the enabled animators on active objects, once a frame.
class AnimatorSystem : public System {
public:
    static constexpr int kOrder = 400;
    int order() const override { return kOrder; }

    void add(Animator& animator);
    void remove(Animator& animator);
    void afterUpdate() override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace fz
