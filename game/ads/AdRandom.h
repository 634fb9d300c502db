#pragma once

#include <cstdint>
#include <random>

namespace fizzle {

// The draws of the ad wrapper and its house ads (unit identifiers, which ad and picture to
// show), seeded from the ad network settings so that a run with a seed repeats itself.
class AdRandom {
public:
    static void seed(std::uint32_t value) { engine().seed(value); }
    // Uniform in 0..count-1; count must be positive.
    static int index(int count) {
        return std::uniform_int_distribution<int>(0, count - 1)(engine());
    }

private:
    static std::mt19937& engine() {
        static std::mt19937 generator(1);
        return generator;
    }
};

}  // namespace fizzle
