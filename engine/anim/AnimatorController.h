#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace fz {

// A callback by name at a time of a state's clip.
struct AnimatorEvent {
    float time = 0.0f;
    std::string name;
};

// Keyframes of one property, sampled every frame while its state plays. Values between
// keys follow the track's easing; before the first key and after the last they hold.
struct AnimatorTrack {
    enum class Property { LocalPosition, Scale, Rotation, Channel };
    struct Key {
        float time = 0.0f;
        Vec2 value;  // floats (rotation, channels) use x
    };

    Property property = Property::Channel;
    std::string channel;  // the name of a Channel property ("alpha")
    Ease ease = Ease::Linear;
    std::vector<Key> keys;  // by time

    Vec2 sample(float time) const;
};

struct AnimatorState {
    std::string name;
    float length = 0.0f;  // of its clip, in seconds
    bool loop = false;
    int next = -1;                      // state entered when the clip ends (-1: hold or loop)
    std::vector<AnimatorEvent> events;  // by time
    std::vector<AnimatorTrack> tracks;
};

struct AnimatorCondition {
    enum class Op { Greater, Less, Equals, NotEquals };
    std::string parameter;
    Op op = Op::Greater;
    float value = 0.0f;
    bool holds(float parameterValue) const;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::string trigger;  // consumed when the transition is taken
    std::vector<AnimatorCondition> conditions;
    bool toSelf = false;  // an any-state transition may restart its own target
};

// The state machine an Animator plays, shared by every animator that uses it.
//
// JSON: {"defaultState": "Idle",
//        "states": [{"name": "Show", "length": 0.3, "loop": false, "next": "Idle",
//                    "events": [{"time": 0.3, "name": "onShown"}],
//                    "tracks": [{"property": "scale", "ease": "OutBack",
//                                "keys": [[0, 0], [0.3, 1]]}]}],
//        "transitions": [{"from": "Idle", "to": "Show", "trigger": "show"},
//                        {"from": "any", "to": "Hide", "trigger": "hide"},
//                        {"from": "Idle", "to": "Walk",
//                         "conditions": [{"parameter": "Forward", "op": ">", "value": 0.1}]}]}
// Track properties: "localPosition" and "scale" ([t, x, y] keys; [t, s] is a uniform
// scale), "rotation" ([t, degrees]), any other name a float channel ([t, v]).
struct AnimatorController {
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int findState(std::string_view name) const;

    // Null, with one log line naming `where` and the fault, when the description is bad.
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& json,
                                                              std::string_view where);
    // A resource such as "Animators/DialogPopup".
    static std::shared_ptr<const AnimatorController> load(std::string_view resourcePath);
};

}  // namespace fz
