#pragma once

#include <cstdint>
#include <string>

namespace fizzle {

// One character of the catalog: how the player comes to own it. Made only by the catalog
// (ManStyleManager) and shared read-only with every screen that lists characters.
class ManConfig {
public:
    static constexpr int32_t TYPE_COIN = 0;     // unlockValue: price in coins
    static constexpr int32_t TYPE_DAILY = 1;    // granted by a character day of the daily reward
    static constexpr int32_t TYPE_LOTTERY = 2;  // won on the lottery's character slot
    static constexpr int32_t TYPE_LEVEL = 3;    // unlockValue: passed levels required
    static constexpr int32_t TYPE_VIDEO = 4;    // unlockValue: rewarded videos required
    static constexpr int32_t TYPE_PROMOTE = 5;  // unlockValue: price; also granted by a video

    ManConfig(std::string manID, int32_t unlockType, int32_t unlockValue)
        : unlockType(unlockType), unlockValue(unlockValue), manID(std::move(manID)) {}

    int32_t unlockType;
    int32_t unlockValue;
    // Decimal without padding; also the number of the skin folder Man/man<manID>/.
    std::string manID;
};

}  // namespace fizzle
