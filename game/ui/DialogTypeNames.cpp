/*
 * Converts dialog kinds and show policies to and from their names, using tables in which a name's
 * position is its enum value.
 */
#include <array>
#include <string>

#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

namespace fizzle {

namespace {

// The order must match DialogType: "noInternet" stands at index 8 because its value is 8. Too few
// names would still compile and leave empty ones at the end.
constexpr std::array<std::string_view, kDialogTypeCount> kTypeNames{
    "shop",          "Loading",   "win",          "lose",           "pause",
    "starUnlockTip", "setting",   "videoLoading", "noInternet",     "dailyReward",
    "lottery",       "manUnlock", "charactor",    "collectStar",    "levelUnlockTip",
    "hintGuide",     "hintDes",   "limitedSkin",  "lotteryTripple", "adBreaker",
};

constexpr std::array<std::string_view, 5> kShowNames{
    "DONT_SHOW_IF_OTHERS_SHOWING", "REPLACE_CURRENT", "STACK", "SHOW_PREVIOUS", "OVER_CURRENT",
};

}  // namespace

std::string dialogTypeName(DialogType type) {
    auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= kDialogTypeCount) return "DialogType(" + std::to_string(index) + ")";
    return std::string(kTypeNames[static_cast<size_t>(index)]);
}

std::optional<DialogType> parseDialogType(std::string_view name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        // The comparison is exact, so "Loading" gives kind 1 and "loading" gives nothing.
        if (kTypeNames[i] == name) return static_cast<DialogType>(i);
    }
    return std::nullopt;
}

std::optional<DialogShow> parseDialogShow(std::string_view name) {
    for (size_t i = 0; i < kShowNames.size(); ++i) {
        if (kShowNames[i] == name) return static_cast<DialogShow>(i);
    }
    return std::nullopt;
}

}  // namespace fizzle
