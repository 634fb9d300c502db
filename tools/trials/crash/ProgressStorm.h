#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>

namespace fz {
class Preferences;
}

namespace fizzle::trials {

// A stored value as the game keeps it: an integer, or text for the keys it declares as text.
using StoredValue = std::variant<int, std::string>;
// Stored progress by key; a key never written is absent.
using Progress = std::map<std::string, StoredValue>;

// One thing play writes at one moment.
struct StormStep {
    enum class Kind { Star, Coin, Hint, UnlockLevel, UnlockHero, SelectHero };
    Kind kind = Kind::Coin;
    int section = 0;   // Star, UnlockLevel
    int level = 0;     // Star
    int amount = 0;    // Star: stars won; Coin, Hint: the change (negative: spent)
    std::string hero;  // UnlockHero, SelectHero
};

// A seeded, endless sequence of progress writes (stars won, coins and hints earned and spent,
// levels and heroes unlocked, a hero selected), with the progress each one leaves. The same
// seed gives the same sequence, so a checker can replay what a killed writer did.
class ProgressStorm {
public:
    static constexpr int kSections = 3;
    static constexpr int kLevelsPerSection = 10;
    static constexpr int kHeroes = 40;  // ids "0" (owned from the start) .. "39"

    explicit ProgressStorm(uint64_t seed);

    // Draws the next step and books it in progress().
    StormStep next();
    // What the store holds once every step drawn so far has been written.
    const Progress& progress() const { return progress_; }
    uint64_t stepsDrawn() const { return drawn_; }

private:
    int intAt(const std::string& key, int defaultValue) const;
    std::string textAt(const std::string& key, const std::string& defaultValue) const;
    void book(const StormStep& step);
    bool pick(StormStep& step);

    std::mt19937_64 random_;
    Progress progress_;
    uint64_t drawn_ = 0;
};

// Writes a step the way play does, through the game's managers, onto the global store.
void writeStep(const StormStep& step);

// A value for a line of figures: a number, quoted text, or "nothing".
std::string describe(const std::optional<StoredValue>& value);
// The key's value in `progress`, if it holds one.
std::optional<StoredValue> valueIn(const Progress& progress, const std::string& key);
// The key's value in a store, with the type the game declares for it; a value of the other
// type reads as something no write stored.
std::optional<StoredValue> readStored(const fz::Preferences& prefs, const std::string& key);

}  // namespace fizzle::trials
