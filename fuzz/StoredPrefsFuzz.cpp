// Values the game keeps as text in the preferences store and parses back: the selected hero,
// the list of owned heroes, the language, and the two clocks. The input holds one value per
// line in that order (a missing line stores the value of a key never set).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/io/Preferences.h"
#include "fuzz/FuzzTarget.h"
#include "game/core/PrefManager.h"

using fizzle::PrefManager;

FIZZLE_FUZZ_TARGET(StoredPrefs) {
    // One in-memory store for the whole run (opening one costs more than the parsing); every
    // key is written on each input, so no input sees another's values.
    fz::Preferences& store = fz::Preferences::global();
    struct Key {
        std::string_view name;
        std::string_view unset;  // what the game reads for a key never set
    };
    constexpr Key kKeys[] = {{"manStyle", "0"},
                             {"unlockedMans", "0"},
                             {"Localization_lan", ""},
                             {"LastDailyRewardClaim", "0"},
                             {"TimeGoldBeginTime", "0"}};
    size_t start = 0;
    for (const Key& key : kKeys) {
        if (start > input.size()) {
            store.setString(key.name, key.unset);
            continue;
        }
        size_t end = std::min(input.find('\n', start), input.size());
        store.setString(key.name, input.substr(start, end - start));
        start = end + 1;
    }

    (void)PrefManager::getManStyle();
    (void)PrefManager::getLocalizetion();
    double claim = PrefManager::getLastDailyRewardClaim();
    double idle = PrefManager::getTimeGoldBeginTime();
    fizzle::fuzz::check(std::isfinite(claim) && std::isfinite(idle), "a clock reads not finite");

    // The owned list is never empty, and a hero once unlocked is owned.
    auto owned = PrefManager::getUnlockedMan();
    fizzle::fuzz::check(!owned.empty(), "no owned heroes at all");
    PrefManager::unlockMan("7");
    auto after = PrefManager::getUnlockedMan();
    fizzle::fuzz::check(std::find(after.begin(), after.end(), "7") != after.end(),
                        "an unlocked hero is not owned");
}
