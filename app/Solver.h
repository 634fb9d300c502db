#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace fz {
class Engine;
}

namespace fizzle::app {

// How far the solver searches: tap sequences of 1 to maxTaps different objects, each tap at
// one of the moments from firstMoment to lastMoment in steps of momentStep (seconds of level
// time), the moments of a sequence never going back.
struct SolveBounds {
    int maxTaps = 2;
    double firstMoment = 0.5;
    double momentStep = 0.5;
    double lastMoment = 3.0;
    int jobs = 0;  // processes at once; 0: one per core

    std::vector<double> moments() const;
};

// One tap of a sequence: which of the level's tappable objects (by hint index), and when.
struct TapStep {
    int object = 0;
    double atSeconds = 0.0;
};

// How one sequence played.
struct Trial {
    std::vector<TapStep> taps;
    bool won = false;
    int stars = 0;
    float timeUsed = 0.0f;
    std::vector<fz::Vec2> points;  // where each tap landed (world units); a gone object: none
};

struct SolveReport {
    std::vector<std::string> objects;  // the tappable objects' names, by hint index
    std::vector<Trial> trials;         // every sequence tried, in search order
    std::vector<Trial> wins;           // the winning ones a replay confirmed
    int unconfirmed = 0;               // wins a replay of the same taps did not repeat
    Trial allAtOnce;                   // every object at the first moment

    void print(std::FILE* out, const std::string& scene, const SolveBounds& bounds) const;
};

// Searches a level's tap orders and moments. Every trial plays the level from its start in a
// process of its own (forked from this one, so nothing a trial stores reaches another), on
// the undrawn path; up to `jobs` trials run at once.
class Solver {
public:
    Solver(fz::Engine& engine, std::string scene, SolveBounds bounds);

    SolveReport solve();

    // Every sequence within the bounds over `objectCount` objects, in search order: fewer taps
    // first, then by object order, then by moments.
    static std::vector<std::vector<TapStep>> sequences(int objectCount, const SolveBounds& bounds);

private:
    std::vector<std::string> tappableObjects();
    std::vector<Trial> runAll(const std::vector<Trial>& trials, bool byPoints);
    Trial play(const Trial& trial, bool byPoints);

    fz::Engine& engine_;
    std::string scene_;
    SolveBounds bounds_;
};

}  // namespace fizzle::app
