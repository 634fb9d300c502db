#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace fz {
class Engine;
class Renderer2D;
}  // namespace fz

namespace fizzle::trials {

// What the running game holds at one moment: each a count that must not grow from one soak
// round to the next.
struct SoakCounts {
    long textures = 0;      // textures the renderer keeps (sprites, texts)
    long soundsLoaded = 0;  // decoded clips not yet freed
    // Effects sounding, plus the music track. Effects end on the output's own clock, so
    // this is shown, not compared: it cannot pass the mixer's channels anyway.
    long soundsPlaying = 0;
    long timers = 0;        // delayed calls held (live or waiting to be swept)
    long tweens = 0;        // tweens held
    long routines = 0;      // timed routines held
    long listeners = 0;     // engine event listeners (buttons, dialogs, devices)
    long busListeners = 0;  // game bus listeners
    long objects = 0;       // scene objects, the surviving ones included

    struct Entry {
        std::string name;
        long value = 0;
        bool compared = true;  // a rise from round to round is a fault
    };
    // Each count, in print order.
    std::vector<Entry> entries() const;
    // The names of the compared counts that are higher here than in `before`.
    std::vector<std::string> grownSince(const SoakCounts& before) const;
};

// The counts of the engine's current state; textures from `renderer` when there is one.
SoakCounts sampleCounts(fz::Engine& engine, const fz::Renderer2D* renderer);

// Resident memory of this process in bytes (/proc/self/statm); 0 when it cannot be read.
long residentBytes();

}  // namespace fizzle::trials
