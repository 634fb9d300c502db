#include "tools/trials/crash/ProgressStorm.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "engine/io/Preferences.h"
#include "game/core/PrefManager.h"
#include "game/hints/Hint.h"
#include "game/ui/home/Coins.h"

namespace fizzle::trials {

namespace {

constexpr std::string_view kSource = "crash trial";

std::string starKey(int section, int level) {
    return fmt::format("levelStar_{}_{}", section, level);
}
std::string unlockKey(int section) {
    return fmt::format("unlockLevel_{}", section);
}

}  // namespace

ProgressStorm::ProgressStorm(uint64_t seed) : random_(seed) {}

// An absent key gives the default and stays absent, where operator[] would add it. std::get throws
// if the key holds text, so a key must keep one type throughout.
int ProgressStorm::intAt(const std::string& key, int defaultValue) const {
    auto it = progress_.find(key);
    return it != progress_.end() ? std::get<int>(it->second) : defaultValue;
}

std::string ProgressStorm::textAt(const std::string& key, const std::string& defaultValue) const {
    auto it = progress_.find(key);
    return it != progress_.end() ? std::get<std::string>(it->second) : defaultValue;
}

// Fills in a step of step.kind that play could make now; false when there is none (every
// level unlocked, every hero owned).
bool ProgressStorm::pick(StormStep& step) {
    // n must be above zero, since it is the divisor. The engine's raw output is fixed by the C++
    // standard, while the standard distributions may differ between libraries.
    auto below = [this](int n) { return static_cast<int>(random_() % static_cast<uint64_t>(n)); };
    switch (step.kind) {
        case StormStep::Kind::Star:
            step.section = below(kSections);
            step.level = below(kLevelsPerSection);
            step.amount = 1 + below(3);
            return true;
        case StormStep::Kind::Coin: {
            // With 40 coins held, one draw in three spends 1 to 40 and the others earn 1 to 500.
            // With none held, the one-in-three draw is skipped, which stays repeatable because the
            // balance itself follows from the seed.
            int balance = intAt("coin", 0);
            // Earned in level rewards and videos, spent on heroes: never more than held.
            step.amount = balance > 0 && below(3) == 0 ? -(1 + below(balance)) : 1 + below(500);
            return true;
        }
        case StormStep::Kind::Hint:
            step.amount = intAt("HintCount", 0) > 0 && below(2) == 0 ? -1 : 1 + below(3);
            return true;
        case StormStep::Kind::UnlockLevel:
            step.section = below(kSections);
            return intAt(unlockKey(step.section), 0) < kLevelsPerSection;
        case StormStep::Kind::UnlockHero:
            // below(39) gives 0 to 38, so the id runs from 1 to 39 and the hero owned from the
            // start is never drawn.
            step.hero = std::to_string(1 + below(kHeroes - 1));
            // Dots on both sides make whole ids match: "0.12" is searched as ".0.12.", where ".1."
            // is not found although 12 contains a 1.
            return fmt::format(".{}.", textAt("unlockedMans", "0")).find("." + step.hero + ".") ==
                   std::string::npos;
        case StormStep::Kind::SelectHero: {
            std::string owned = textAt("unlockedMans", "0");
            auto ids = static_cast<int>(std::count(owned.begin(), owned.end(), '.')) + 1;
            int index = below(ids);
            size_t start = 0;
            // In "0.12.7", index 2 moves start from 0 to 2 to 5. No dot follows the last id, so
            // find gives npos and substr stops at the end of the text, leaving "7".
            for (int n = 0; n < index; ++n) start = owned.find('.', start) + 1;
            step.hero = owned.substr(start, owned.find('.', start) - start);
            return true;
        }
    }
    return false;
}

StormStep ProgressStorm::next() {
    // Coins and stars change most in play; a hero is chosen now and then.
    static constexpr StormStep::Kind kMix[] = {
        StormStep::Kind::Star,       StormStep::Kind::Star,        StormStep::Kind::Coin,
        StormStep::Kind::Coin,       StormStep::Kind::Coin,        StormStep::Kind::Hint,
        StormStep::Kind::Hint,       StormStep::Kind::UnlockLevel, StormStep::Kind::UnlockLevel,
        StormStep::Kind::UnlockHero, StormStep::Kind::SelectHero};
    StormStep step;
    do {
        // A refused pick may have set a section or hero already; starting afresh keeps it out of
        // the next try. The loop ends because stars, coins and hints are never refused.
        step = StormStep{};
        step.kind = kMix[random_() % std::size(kMix)];
    } while (!pick(step));
    // Booked before it is returned, so progress() already includes a step the caller has yet to
    // write.
    book(step);
    ++drawn_;
    return step;
}

// The progress the step leaves, by the rules its manager follows.
void ProgressStorm::book(const StormStep& step) {
    switch (step.kind) {
        case StormStep::Kind::Star: {
            std::string key = starKey(step.section, step.level);
            progress_[key] = std::max(intAt(key, 0), step.amount);
            break;
        }
        case StormStep::Kind::Coin:
            progress_["coin"] = intAt("coin", 0) + step.amount;
            break;
        case StormStep::Kind::Hint:
            progress_["HintCount"] = intAt("HintCount", 0) + step.amount;
            break;
        case StormStep::Kind::UnlockLevel: {
            std::string key = unlockKey(step.section);
            int unlocked = intAt(key, 0) + 1;
            progress_[key] = unlocked;
            // One total across the sections; pick() refuses a full section, so it stops at 3 * 10
            // = 30.
            progress_["LevelPassed"] = intAt("LevelPassed", 0) + 1;
            // Only ever raised: finishing section 1 first stores 2, and finishing section 0 later
            // leaves it, as 1 is not above 2.
            if (unlocked == kLevelsPerSection && step.section + 1 > intAt("LastSectionUnlocked", 0))
                progress_["LastSectionUnlocked"] = step.section + 1;
            break;
        }
        case StormStep::Kind::UnlockHero:
            progress_["unlockedMans"] = textAt("unlockedMans", "0") + "." + step.hero;
            break;
        case StormStep::Kind::SelectHero:
            progress_["manStyle"] = step.hero;
            break;
    }
}

void writeStep(const StormStep& step) {
    switch (step.kind) {
        case StormStep::Kind::Star:
            // As the win dialog books stars: only a better result is stored.
            if (step.amount > PrefManager::getStar(step.section, step.level))
                PrefManager::setStar(step.section, step.level, step.amount);
            break;
        case StormStep::Kind::Coin:
            Coins::updateCoin(step.amount, kSource);
            break;
        case StormStep::Kind::Hint:
            Hint::updateHint(step.amount, kSource);
            break;
        case StormStep::Kind::UnlockLevel: {
            // As the win dialog books the furthest level, and the level manager a finished
            // section: together.
            PrefManager::Transaction booking;
            int unlocked = PrefManager::getUnlockLevel(step.section) + 1;
            PrefManager::setUnlockLevel(step.section, unlocked);
            PrefManager::setLevelPassed(PrefManager::getLevelPassed() + 1);
            if (unlocked == ProgressStorm::kLevelsPerSection &&
                step.section + 1 > PrefManager::getLastSectionUnlocked())
                PrefManager::setLastSectionUnlocked(step.section + 1);
            break;
        }
        case StormStep::Kind::UnlockHero:
            PrefManager::unlockMan(step.hero);
            break;
        case StormStep::Kind::SelectHero:
            PrefManager::setManStyle(step.hero);
            break;
    }
}

std::string describe(const std::optional<StoredValue>& value) {
    if (!value) return "nothing";
    if (const int* number = std::get_if<int>(&*value)) return std::to_string(*number);
    return fmt::format("\"{}\"", std::get<std::string>(*value));
}

std::optional<StoredValue> valueIn(const Progress& progress, const std::string& key) {
    auto it = progress.find(key);
    if (it == progress.end()) return std::nullopt;
    return it->second;
}

std::optional<StoredValue> readStored(const fz::Preferences& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return std::nullopt;
    if (PrefManager::isTextKey(key)) {
        constexpr std::string_view kNotText = "\x7f(not text)";
        return StoredValue(prefs.getString(key, kNotText));
    }
    int low = prefs.getInt(key, INT_MIN);
    if (low == INT_MIN && prefs.getInt(key, INT_MAX) == INT_MAX)
        return StoredValue(std::string("(not an integer)"));
    return StoredValue(low);
}

}  // namespace fizzle::trials
