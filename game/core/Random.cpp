#include "game/core/Random.h"

namespace fizzle {

std::mt19937& Random::generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::setSeed(std::uint32_t seed) {
    generator().seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution's own mapping, not `% n`, so every value is equally likely.
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(generator());
}

}  // namespace fizzle
