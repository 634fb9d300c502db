/*
 * Turns linear progress into eased progress with tweeny's curves, and finds a curve by its text
 * name. applyEase settles both ends itself and passes only values in between to evaluate, which
 * selects the curve. The name table stands apart from that switch, so a new curve needs an entry
 * in both as well as in the enum.
 */
#include "engine/anim/Ease.h"

#include <tweeny/easing.h>

#include <array>
#include <utility>

namespace fz {

namespace {

// A template because each tweeny curve is a type of its own. Running it from 0 to 1 makes the
// result the eased fraction itself, which callers can use to blend other values.
template <class Curve>
float run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}

// At t = 0.5 InQuad gives 0.25 and OutQuad 0.75. The Back and Elastic curves leave the 0..1 range
// on the way, so callers must cope with results outside it. Default has no case because it equals
// OutQuad, and a second label of the same value would not compile.
float evaluate(Ease ease, float t) {
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return run(E::quadraticIn, t);
        case Ease::OutQuad:
            return run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return run(E::quadraticInOut, t);
        case Ease::InCubic:
            return run(E::cubicIn, t);
        case Ease::OutCubic:
            return run(E::cubicOut, t);
        case Ease::InOutCubic:
            return run(E::cubicInOut, t);
        case Ease::InQuart:
            return run(E::quarticIn, t);
        case Ease::OutQuart:
            return run(E::quarticOut, t);
        case Ease::InOutQuart:
            return run(E::quarticInOut, t);
        case Ease::InQuint:
            return run(E::quinticIn, t);
        case Ease::OutQuint:
            return run(E::quinticOut, t);
        case Ease::InOutQuint:
            return run(E::quinticInOut, t);
        case Ease::InSine:
            return run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return run(E::exponentialIn, t);
        case Ease::OutExpo:
            return run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return run(E::exponentialInOut, t);
        case Ease::InCirc:
            return run(E::circularIn, t);
        case Ease::OutCirc:
            return run(E::circularOut, t);
        case Ease::InOutCirc:
            return run(E::circularInOut, t);
        case Ease::InBack:
            return run(E::backIn, t);
        case Ease::OutBack:
            return run(E::backOut, t);
        case Ease::InOutBack:
            return run(E::backInOut, t);
        case Ease::InElastic:
            return run(E::elasticIn, t);
        case Ease::OutElastic:
            return run(E::elasticOut, t);
        case Ease::InOutElastic:
            return run(E::elasticInOut, t);
        case Ease::InBounce:
            return run(E::bounceIn, t);
        case Ease::OutBounce:
            return run(E::bounceOut, t);
        case Ease::InOutBounce:
            return run(E::bounceInOut, t);
    }
    // Reached only by a value that matches no enumerator, which then acts as Linear.
    return t;
}

// The size counts the 31 curves plus the "Default" alias. Raise it with each new entry: too small
// a size does not compile, while too large a one leaves unnamed pairs at the end.
constexpr std::array<std::pair<std::string_view, Ease>, 32> kNames{{
    {"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce}, {"Default", Ease::Default},
}};

}  // namespace

// Limits the input, not the output: t = 1.2 gives 1, yet OutBack may exceed 1 for a t just below
// the end.
float applyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return evaluate(ease, t);
}

// A linear scan for an exact, case-sensitive match, so "outback" is not found. readTrack treats
// nullopt as a fault in the description and does not fall back to a default curve.
std::optional<Ease> easeFromName(std::string_view name) {
    for (const auto& [text, ease] : kNames) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

}  // namespace fz
