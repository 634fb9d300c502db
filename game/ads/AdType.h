/*
 * Names the three ad kinds with fixed 32-bit integer values.
 */
#pragma once

#include <cstdint>

namespace fizzle {

enum class AdType : int32_t { BannerAd = 0, InterstitialAd = 1, RewardedAd = 2 };

}  // namespace fizzle
