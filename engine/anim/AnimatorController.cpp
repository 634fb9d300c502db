#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/Excerpt.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace fz {

namespace {

using nlohmann::json;

// A fault in a description; caught once at the top and logged with its file.
struct BadController : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool ok, const std::string& what) {
    if (!ok) throw BadController(what);
}

// Sees only the states appended so far, so call it once readStates has filled the vector. A stored
// index is thus in range as long as states are neither removed nor reordered.
int stateIndex(const AnimatorController& c, const std::string& name, const char* field) {
    int index = c.findState(name);
    require(index >= 0, std::string(field) + " names no state: '" + name + "'");
    return index;
}

// Matching is case-sensitive and cannot fail: "Scale" gives a float channel of that name, not the
// scale property.
AnimatorTrack::Property propertyNamed(const std::string& name) {
    if (name == "localPosition") return AnimatorTrack::Property::LocalPosition;
    if (name == "scale") return AnimatorTrack::Property::Scale;
    if (name == "rotation") return AnimatorTrack::Property::Rotation;
    return AnimatorTrack::Property::Channel;
}

// A missing "property" or "keys" throws from at(), and so ends up in the same catch as the require
// checks.
AnimatorTrack readTrack(const json& desc, float length) {
    AnimatorTrack track;
    std::string property = desc.at("property").get<std::string>();
    require(!property.empty(), "a track needs a \"property\"");
    track.property = propertyNamed(property);
    if (track.property == AnimatorTrack::Property::Channel) track.channel = property;
    if (desc.contains("ease")) {
        auto ease = easeFromName(desc["ease"].get<std::string>());
        require(ease.has_value(), "unknown ease '" + desc["ease"].get<std::string>() + "'");
        track.ease = *ease;
    }
    // Only these two properties read a separate y; for the others a third element of a key is
    // ignored.
    bool vector = track.property == AnimatorTrack::Property::LocalPosition ||
                  track.property == AnimatorTrack::Property::Scale;
    for (const json& key : desc.at("keys")) {
        require(key.is_array() && key.size() >= 2, "a key is [time, value...]");
        AnimatorTrack::Key k;
        // A key past the end is pulled back: time 0.5 in a clip of length 0.3 becomes 0.3. The
        // clamp needs length >= 0, which readStates ensures.
        k.time = std::clamp(key.at(0).get<float>(), 0.0f, length);
        float x = key.at(1).get<float>();
        // For a scale track [0.3, 1] gives {1, 1} and [0.3, 1, 2] gives {1, 2}.
        float y = vector && key.size() >= 3 ? key.at(2).get<float>() : x;
        k.value = {x, y};
        track.keys.push_back(k);
    }
    require(!track.keys.empty(), "track '" + property + "' has no keys");
    // sample does a binary search, so the keys must ascend by time. A stable sort keeps the
    // described order of keys with equal times, which the clamp above can create.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return track;
}

AnimatorCondition readCondition(const json& desc) {
    AnimatorCondition condition;
    condition.parameter = desc.at("parameter").get<std::string>();
    std::string op = desc.value("op", std::string(">"));
    if (op == ">") {
        condition.op = AnimatorCondition::Op::Greater;
    } else if (op == "<") {
        condition.op = AnimatorCondition::Op::Less;
    } else if (op == "==") {
        condition.op = AnimatorCondition::Op::Equals;
    } else if (op == "!=") {
        condition.op = AnimatorCondition::Op::NotEquals;
    } else {
        throw BadController("unknown condition op '" + op + "'");
    }
    const json& value = desc.at("value");
    // Parameters are compared as floats, so true is stored as 1 and false as 0.
    condition.value = value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>();
    return condition;
}

// Works in two passes: the first appends the states, the second resolves "next", which may name a
// state declared further down.
void readStates(AnimatorController& c, const json& states) {
    require(states.is_array() && !states.empty(), "\"states\" must be a non-empty array");
    for (const json& desc : states) {
        AnimatorState state;
        state.name = desc.at("name").get<std::string>();
        // findState returns the first match, so a second state of the same name could not be
        // reached by name.
        require(c.findState(state.name) < 0, "state '" + state.name + "' is declared twice");
        // A missing or negative length becomes 0, which keeps the range valid for the clamps on
        // event and key times.
        state.length = std::max(desc.value("length", 0.0f), 0.0f);
        state.loop = desc.value("loop", false);
        for (const json& e : desc.value("events", json::array())) {
            float time = std::clamp(e.at("time").get<float>(), 0.0f, state.length);
            state.events.push_back({time, e.at("name").get<std::string>()});
        }
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        for (const json& t : desc.value("tracks", json::array())) {
            state.tracks.push_back(readTrack(t, state.length));
        }
        c.states.push_back(std::move(state));
    }
    // Exit links once every state is known.
    for (size_t i = 0; i < states.size(); ++i) {
        // The same index fits both sides, since the first pass appended one state per description,
        // in order, to an empty vector.
        if (states[i].contains("next")) {
            c.states[i].next = stateIndex(c, states[i]["next"].get<std::string>(), "\"next\"");
        }
    }
}

void readTransitions(AnimatorController& c, const json& transitions) {
    for (const json& desc : transitions) {
        AnimatorTransition t;
        std::string from = desc.value("from", std::string("any"));
        // "any" is reserved here: it gives -1, as does a missing "from", and is not looked up as a
        // state.
        t.from = from == "any" ? -1 : stateIndex(c, from, "\"from\"");
        t.to = stateIndex(c, desc.at("to").get<std::string>(), "\"to\"");
        t.trigger = desc.value("trigger", std::string());
        for (const json& condition : desc.value("conditions", json::array())) {
            t.conditions.push_back(readCondition(condition));
        }
        // With neither of them nothing would hold the transition back.
        require(!t.trigger.empty() || !t.conditions.empty(),
                "a transition needs a trigger or a condition");
        t.toSelf = desc.value("toSelf", false);
        c.transitions.push_back(std::move(t));
    }
}

}  // namespace

Vec2 AnimatorTrack::sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two end checks above guarantee that it exists and
    // has a key before it. Where two keys share a time, the later one becomes a, so the value
    // jumps there.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    float span = b.time - a.time;
    // With keys at 0 and 0.3 and time 0.15, the progress before easing is 0.5.
    float p = span > 0.0f ? applyEase(ease, (time - a.time) / span) : 1.0f;
    return lerp(a.value, b.value, p);
}

// The parameter is the left operand: with Less and value 0.1, a parameter of 0.05 holds. The
// equality tests are exact, with no tolerance.
bool AnimatorCondition::holds(float v) const {
    switch (op) {
        case Op::Greater:
            return v > value;
        case Op::Less:
            return v < value;
        case Op::Equals:
            return v == value;
        case Op::NotEquals:
            return v != value;
    }
    return false;
}

int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const json& desc,
                                                                       std::string_view where) {
    try {
        require(desc.is_object(), "an animator controller must be a JSON object");
        auto controller = std::make_shared<AnimatorController>();
        readStates(*controller, desc.at("states"));
        readTransitions(*controller, desc.value("transitions", json::array()));
        if (desc.contains("defaultState")) {
            controller->defaultState = stateIndex(
                *controller, desc["defaultState"].get<std::string>(), "\"defaultState\"");
        }
        return controller;
    } catch (const std::exception& e) {
        logError("{}: bad animator controller: {}", where,
                 textExcerpt(e.what(), kReasonExcerptBytes));
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view resourcePath) {
    auto desc = Resources::loadJson(resourcePath);
    if (!desc) return nullptr;  // already logged
    return fromJson(*desc, resourcePath);
}

}  // namespace fz
