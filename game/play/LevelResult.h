#pragma once

#include <string_view>

namespace fizzle {

// How the last level attempt of this process ended, for the headless tools' report. The
// level controller writes it when an attempt ends by a win, a skip (a win with 3 stars), an
// explosion or a detected dead end; a restart or a scene change leaves it as it was.
struct LevelResult {
    enum class Outcome { none, win, fail };

    Outcome outcome = Outcome::none;
    int stars = 0;          // 0 for a fail
    float timeUsed = 0.0f;  // seconds of fuse burnt when it ended

    static const LevelResult& last() { return stored(); }
    static void record(Outcome outcome, int stars, float timeUsed) {
        stored() = {outcome, outcome == Outcome::fail ? 0 : stars, timeUsed};
    }
    static void clear() { stored() = {}; }

    // "none", "win", "fail".
    static constexpr std::string_view outcomeName(Outcome outcome) {
        switch (outcome) {
            case Outcome::win:
                return "win";
            case Outcome::fail:
                return "fail";
            case Outcome::none:
                break;
        }
        return "none";
    }

private:
    static LevelResult& stored() {
        static LevelResult result;
        return result;
    }
};

}  // namespace fizzle
