#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace fizzle::trials {

// The writer of a crash trial: opens the store in dataDir as the game does, then writes the
// storm of `seed` for ever, printing on stdout (unbuffered) the count of writes done after each
// one returns. keepInMemory leaves the store in memory: a writer whose acknowledgements lie,
// for proving that the check sees the loss. Returns only on failure (the exit status).
int runStormWriter(const std::filesystem::path& dataDir, uint64_t seed, bool keepInMemory);

// What the store of one killed writer held.
struct StoreCheck {
    int checked = 0;                // keys compared
    std::vector<std::string> lost;  // one line each: key, what it should hold, what it held
    bool persistent = false;        // opened on its file, not fallen back to memory
    int setAside = 0;               // "preferences.db.damaged-*" files beside it
    bool midStep = false;           // it held part or all of the write not yet acknowledged
};

// Opens the store in dataDir as the game does and compares it with the storm of `seed` after
// `acknowledged` writes: every key must hold its value after those writes, or after the one
// write beyond them (the kill may land once it returned, before its acknowledgement).
StoreCheck checkStore(const std::filesystem::path& dataDir, uint64_t seed, uint64_t acknowledged);

struct CrashTrialOptions {
    std::filesystem::path writer;   // the program run as `writer write DATA_DIR SEED [flags]`
    std::filesystem::path workDir;  // each trial's data folder is made, and removed, in here
    uint64_t seed = 1;
    int trials = 1000;
    int maxAcks = 100;  // the kill follows the k-th acknowledgement, k drawn in 1..maxAcks
    // Full runs only: the kill waits a further d microseconds, d drawn in 0..maxDelayMicros,
    // spinning while the writer goes on, so it lands anywhere inside a write. 0 in tests,
    // which never race the clock.
    int maxDelayMicros = 0;
    std::vector<std::string> writerFlags;
    int jobs = 1;  // trials run side by side, each on its own folder
};

struct CrashFigures {
    int trials = 0;
    uint64_t acknowledged = 0;  // writes acknowledged before the kills, all trials
    int midStep = 0;            // kills that landed inside or just after an unacknowledged write
    int afterCheckpoint = 0;    // kills after the write-ahead log had been folded into the file
    int checked = 0;
    int lost = 0;
    int setAside = 0;
    int inMemory = 0;  // stores that would not open on their file
    int writerFaults =
        0;  // writers that ended other than by the kill, or acknowledged out of order
    std::vector<std::string> faults;  // one line each, with the trial's folder (kept)

    bool clean() const { return lost == 0 && setAside == 0 && inMemory == 0 && writerFaults == 0; }
};

// Runs each trial: the writer on a fresh folder, killed with SIGKILL as soon as its k-th
// acknowledgement is read, the rest of its output drained, then the store checked. A trial
// that fails keeps its folder. The figures do not depend on `jobs`.
CrashFigures runCrashTrials(const CrashTrialOptions& options);

// One figure a line, "name: value".
void printFigures(std::ostream& out, const CrashFigures& figures);

}  // namespace fizzle::trials
