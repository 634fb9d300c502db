#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace fizzle::trials {

// Bit rot: a store with progress, one byte of it flipped at a random place of a random page,
// then opened as the game opens it. Every row SQLite can still read of the damaged file (by a
// scan from either end or by its key) must be kept, with the value read.
struct BitRotFigures {
    int rounds = 0;
    int damageFound = 0;              // opens that set the file aside as damaged
    long readable = 0;                // rows SQLite could still read, all rounds
    long kept = 0;                    // of those, kept with their value
    long changedByRot = 0;            // readable rows whose value the flip itself changed
    std::vector<std::string> faults;  // a readable row lost or changed in the keeping

    bool clean() const { return faults.empty(); }
};
BitRotFigures runBitRot(int rounds, uint64_t seed, const std::filesystem::path& workDir);

// A full disk and a read-only folder while progress changes. In disk rounds a writer's disk
// fills and frees again and again while it writes a storm of progress; in read-only rounds the
// writer starts on a folder it cannot write. Whenever the store says nothing waits to be saved
// the file must hold every value written (nothing told wrong), and once the folder can be
// written again it holds the last value of each key that was saved.
struct DiskFigures {
    int diskRounds = 0;
    int readOnlyRounds = 0;
    long writes = 0;
    long writesKeptForLater = 0;  // set while the disk was full: kept in memory, saved later
    long toldChecks = 0;          // moments the store said all was saved, each checked on disk
    std::vector<std::string> faults;

    bool clean() const { return faults.empty(); }
};
DiskFigures runDiskTrial(int rounds, uint64_t seed, const std::filesystem::path& workDir);

void printFigures(std::ostream& out, const BitRotFigures& figures);
void printFigures(std::ostream& out, const DiskFigures& figures);

}  // namespace fizzle::trials
