/*
 * Runs a state machine that poses an object from clips. Once a frame the system walks a copy of
 * its list and advances each active animator: at most one transition is taken, then the clip moves
 * on, firing events and passing into following states, and last the tracks are sampled into the
 * transform and the float channels. Event callbacks run in the middle of this and may change the
 * state, so each entry bumps a shared counter that the clip code compares after each event. The
 * JSON readers at the end configure an animator from scene data.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace fz {

namespace {
// Bounds the states one frame runs through (chains of short clips, tiny loops).
constexpr int kMaxStepsPerFrame = 16;
// Float frame times summed up may fall a hair short of a clip's end.
constexpr double kTimeEpsilon = 1e-5;
// currentStateName() returns a reference, so the empty answer needs a string that outlives the
// call.
const std::string kNoState;
}  // namespace

// One table for all animators. As a function-local static it is built on the first call, so
// registering from another file's static initialization works too.
std::vector<Animator::EventMethod>& Animator::eventMethods() {
    static std::vector<EventMethod> methods;
    return methods;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    // Counts even when the new controller is null: a clip pass that is running then stops before
    // it calls current() with state_ at -1. Parameters and channels survive the swap, triggers do
    // not.
    ++entries_;
    triggers_.clear();
    if (controller_ && !controller_->states.empty()) enter(controller_->defaultState);
}

bool Animator::play(std::string_view stateName, float normalizedTime) {
    int state = controller_ ? controller_->findState(stateName) : -1;
    if (state < 0) {
        logError("Animator on '{}': no state '{}' to play", gameObject().name(), stateName);
        return false;
    }
    enter(state);
    // Must follow enter(), which zeroes both times. With 0.5 and a 2 second clip, play starts at
    // 1.0.
    double start = std::clamp(normalizedTime, 0.0f, 1.0f) * current().length;
    time_ = elapsed_ = start;
    // Starting partway skips an event lying exactly at the start time; starting at 0 still fires
    // the events at 0.
    passFresh_ = start == 0.0;
    return true;
}

void Animator::setTrigger(std::string_view name) {
    triggers_.emplace(name);
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::isTriggerSet(std::string_view name) const {
    return triggers_.contains(name);
}

void Animator::setFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        parameters_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float Animator::getFloat(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second;
}

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? current().name : kNoState;
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0.0f;
    float length = current().length;
    // A looping 0.5 second clip that has run for 0.7 seconds gives 1.4. A clip without length
    // counts as finished, which also avoids dividing by zero.
    return length > 0.0f ? static_cast<float>(elapsed_ / length) : 1.0f;
}

float Animator::stateLength(std::string_view stateName) const {
    int state = controller_ ? controller_->findState(stateName) : -1;
    return state >= 0 ? controller_->states[static_cast<size_t>(state)].length : 0.0f;
}

float Animator::channel(std::string_view name, float fallback) const {
    auto it = channels_.find(name);
    return it == channels_.end() ? fallback : it->second;
}

void Animator::setEventHandler(std::function<void(const std::string&)> handler) {
    handler_ = std::move(handler);
}

void Animator::addEventListener(std::string name, std::function<void()> listener,
                                const Object* owner) {
    listeners_.push_back({std::move(name), std::move(listener), OwnerLink(owner)});
}

void Animator::removeEventListeners(const Object* owner) {
    std::erase_if(listeners_, [owner](const Listener& l) { return l.owner.is(owner); });
}

void Animator::enter(int state) {
    state_ = state;
    time_ = elapsed_ = 0.0;
    clipDone_ = false;
    passFresh_ = true;
    ++entries_;
}

void Animator::advance(float dt) {
    if (!controller_ || state_ < 0) return;
    // An event callback may swap the controller; the states walked here stay alive.
    std::shared_ptr<const AnimatorController> playing = controller_;
    takeTransition();
    runClip(std::max(dt, 0.0f));
    sample();
}

// An empty trigger name asks for no trigger, and an empty condition list holds, so a transition
// with neither is taken as soon as it is reached. A parameter never set compares as 0.
bool Animator::transitionHolds(const AnimatorTransition& t) const {
    if (!t.trigger.empty() && !triggers_.contains(t.trigger)) return false;
    return std::all_of(
        t.conditions.begin(), t.conditions.end(),
        [this](const AnimatorCondition& c) { return c.holds(getFloat(c.parameter)); });
}

bool Animator::takeTransition() {
    // Any-state transitions first, then the current state's, in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions) {
            bool fromAny = t.from < 0;
            if (fromAny != (pass == 0)) continue;
            if (!fromAny && t.from != state_) continue;
            // Without this, an any-state transition whose conditions stay true would re-enter its
            // own target each frame and hold the clip at its start.
            if (fromAny && t.to == state_ && !t.toSelf) continue;
            if (!transitionHolds(t)) continue;
            // Consumed only by the transition that is taken; a trigger that matches nothing yet
            // waits for a later frame.
            if (!t.trigger.empty()) resetTrigger(t.trigger);
            enter(t.to);
            return true;
        }
    }
    return false;
}

void Animator::runClip(double dt) {
    double remaining = dt;
    for (int step = 0; step < kMaxStepsPerFrame && !clipDone_; ++step) {
        const AnimatorState& state = current();
        unsigned entry = entries_;
        double length = state.length;
        double end = time_ + remaining;
        // With a length of 0.5, an end of 0.499995 already counts as the end of the pass, so
        // rounding does not delay the next state by a frame.
        if (end + kTimeEpsilon < length) {
            if (!fireEvents(time_, end) || entry != entries_) return;
            time_ = end;
            elapsed_ += remaining;
            return;
        }
        // The pass ends within this step.
        if (!fireEvents(time_, length) || entry != entries_) return;
        // Time past the end carries over. At 0.4 in a looping 0.5 second clip, a step of 0.3 fires
        // the events up to 0.5, keeps 0.2, and the next round runs from 0 to 0.2. If the step
        // limit is reached first, the rest is dropped.
        remaining = std::max(end - length, 0.0);
        elapsed_ += length - time_;
        time_ = length;
        sampleAt(static_cast<float>(length));  // the clip's last picture, before moving on
        if (state.next >= 0) {
            // The loop goes on even with no time left, so events at 0 in the new state fire in
            // this same frame.
            enter(state.next);
        } else if (state.loop && length > 0.0) {
            time_ = 0.0;
            passFresh_ = true;
            // Leaves passFresh_ set, so the events at 0 of the next pass fire on the next advance.
            if (remaining <= 0.0) return;
        } else {
            clipDone_ = true;  // holds its last frame
        }
    }
}

bool Animator::fireEvents(double from, double to) {
    // Comparing counters rather than states also catches a callback that re-enters the same state.
    unsigned entry = entries_;
    // Cleared before any callback runs. An event at 0.2 that ended one step is not fired again by
    // the next step from 0.2, while one at 0 fires when the pass begins.
    bool fresh = std::exchange(passFresh_, false);
    for (const AnimatorEvent& e : current().events) {
        bool inside = (e.time > from || (fresh && e.time == from)) && e.time <= to;
        if (!inside) continue;
        sampleAt(e.time);  // receivers see the clip at the event's moment
        dispatch(e.name);
        // A callback that plays another state, or switches the animator off, ends this pass.
        if (entry != entries_ || !controller_) return false;
    }
    return true;
}

void Animator::dispatch(const std::string& name) {
    bool heard = false;
    if (handler_) {
        heard = true;
        handler_(name);
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.owner.gone(); });
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (const Listener& l : listeners) {
        // The owner is checked again because an earlier listener in this loop may have destroyed
        // it.
        if (l.name != name || l.owner.gone()) continue;
        heard = true;
        l.call();
    }
    const auto& methods = eventMethods();
    for (Behaviour* b : gameObject().getComponents<Behaviour>()) {
        for (const EventMethod& m : methods) {
            if (m.name == name && m.invoke(*b)) {
                heard = true;
                // Each behaviour gets at most one call per event, through the first registered
                // method whose type fits it.
                break;
            }
        }
    }
    // The set limits the message to once per event name for this animator.
    if (!heard && unheard_.insert(name).second) {
        logInfo("Animator on '{}': event '{}' has no receiver", gameObject().name(), name);
    }
}

void Animator::sample() {
    if (state_ >= 0) sampleAt(static_cast<float>(time_));
}

void Animator::sampleAt(float t) {
    const AnimatorState& state = current();
    Transform& transform = gameObject().transform();
    for (const AnimatorTrack& track : state.tracks) {
        Vec2 v = track.sample(t);
        switch (track.property) {
            case AnimatorTrack::Property::LocalPosition:
                transform.setLocalPosition(v);
                break;
            case AnimatorTrack::Property::Scale:
                transform.setLocalScale(v);
                break;
            case AnimatorTrack::Property::Rotation:
                transform.setLocalRotation(v.x);
                break;
            case AnimatorTrack::Property::Channel:
                // Nothing clears a channel on leaving a state, so it keeps its value until another
                // track writes it.
                channels_[track.channel] = v.x;
                break;
        }
    }
}

void Animator::onEnable() {
    Engine::current().system<AnimatorSystem>().add(*this);
}

void Animator::onDisable() {
    if (auto* animators = Engine::current().findSystem<AnimatorSystem>()) animators->remove(*this);
}

void AnimatorSystem::add(Animator& animator) {
    // A second entry would advance the animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.emplace_back(&animator);
    }
}

void AnimatorSystem::remove(Animator& animator) {
    std::erase_if(animators_, [&animator](const Ref<Animator>& a) { return a == &animator; });
}

void AnimatorSystem::afterUpdate() {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // A copy: an event may enable or disable animators.
    auto running = animators_;
    for (const Ref<Animator>& ref : running) {
        Animator* a = ref.get();
        // An event fired by an earlier animator in the copy may have destroyed or disabled this
        // one. One enabled during the walk is not in the copy and first advances next frame.
        if (!a || !a->isActiveAndEnabled()) continue;
        bool unscaled = a->updateMode == Animator::UpdateMode::UnscaledTime;
        a->advance(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

namespace {

void readController(Animator& animator, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_null()) {
        animator.setController(nullptr);
        return;
    }
    std::shared_ptr<const AnimatorController> controller;
    if (value.is_string()) {
        controller = AnimatorController::load(value.get<std::string>());
    } else {
        controller = AnimatorController::fromJson(value, ctx.fileName());
    }
    // A bad controller is logged where it was read; the animator then plays nothing.
    animator.setController(std::move(controller));
}

void readUpdateMode(Animator& animator, const nlohmann::json& value, LoadContext&) {
    if (value.is_number_integer()) {
        int mode = value.get<int>();
        // The numbers follow the declaration order of UpdateMode, so reordering the enum would
        // change what scene files mean.
        if (mode != 0 && mode != 1) throw std::invalid_argument("updateMode 0 or 1");
        animator.updateMode = static_cast<Animator::UpdateMode>(mode);
        return;
    }
    std::string name = value.get<std::string>();
    if (name == "Normal") {
        animator.updateMode = Animator::UpdateMode::Normal;
    } else if (name == "UnscaledTime") {
        animator.updateMode = Animator::UpdateMode::UnscaledTime;
    } else {
        throw std::invalid_argument("updateMode is \"Normal\" or \"UnscaledTime\", not \"" + name +
                                    "\"");
    }
}

const ComponentRegistration<Animator> registration("Animator", [](auto& type) {
    type.custom("controller", readController).custom("updateMode", readUpdateMode);
});

}  // namespace

}  // namespace fz
