#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fizzle {

// The kinds of dialog. A value is also the index of the kind's template in the scene's
// DialogController::baseDialogs.
enum class DialogType : int32_t {
    shop = 0,
    Loading = 1,
    win = 2,
    lose = 3,
    pause = 4,
    starUnlockTip = 5,
    setting = 6,
    videoLoading = 7,
    noInternet = 8,
    dailyReward = 9,
    lottery = 10,
    manUnlock = 11,
    charactor = 12,
    collectStar = 13,
    levelUnlockTip = 14,
    hintGuide = 15,
    hintDes = 16,
    limitedSkin = 17,
    lotteryTripple = 18,
    adBreaker = 19,
};
inline constexpr int32_t kDialogTypeCount = 20;

// "noInternet"; "DialogType(42)" for a value outside the enumeration.
std::string dialogTypeName(DialogType type);
// A kind by its name, exactly as spelled above.
std::optional<DialogType> parseDialogType(std::string_view name);

}  // namespace fizzle
