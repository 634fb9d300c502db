#pragma once

#include <cstdint>
#include <random>

namespace fizzle {

// The game's one random source for draws a player sees (the lottery wheel, ...). Seeded from
// the device at first use; setSeed fixes the sequence (tests, --seed N), so the same seed
// gives the same draws on every run.
class Random {
public:
    static void setSeed(std::uint32_t seed);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);

private:
    static std::mt19937& generator();
};

}  // namespace fizzle
