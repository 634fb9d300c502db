#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/core/PrefManager.h"
#include "game/localization/TextTable.h"

namespace fizzle {

namespace {

// The order matters: changeLanguage steps through it, and the first entry is the fallback for an
// unknown device language.
constexpr std::array<Language, 10> kLanguages{{
    {"English", "ENGLISH"},
    {"Portuguese", "PORTUGUÊS"},
    {"Spanish", "ESPAÑOL"},
    {"German", "DEUTSCH"},
    {"French", "FRANÇAIS"},
    {"Russian", "РУССКИЙ"},
    {"Japanese", "日本語"},
    {"Korean", "한국어"},
    {"Chinese", "简体中文"},
    {"ChineseTraditional", "繁體中文"},
}};

constexpr std::array<std::string_view, 2> kSpriteExtensions{".svg", ".png"};

std::unique_ptr<LocalizationManager>& instanceSlot() {
    static std::unique_ptr<LocalizationManager> slot;
    return slot;
}

std::string englishProvider() {
    return "English";
}

std::function<std::string()>& systemLanguageProvider() {
    static std::function<std::string()> provider = englishProvider;
    return provider;
}

// Matches the identifier exactly, case included; null means the game does not have that language.
const Language* findLanguage(std::string_view identifier) {
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                           [&](const Language& l) { return l.identifier == identifier; });
    return it == kLanguages.end() ? nullptr : &*it;
}

std::string textResource(std::string_view lan) {
    return "Localization/Text/" + std::string(lan);
}

}  // namespace

LocalizationManager& LocalizationManager::instance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new LocalizationManager());
    return *slot;
}

void LocalizationManager::resetForTests() {
    instanceSlot().reset();
}

void LocalizationManager::setSystemLanguageProvider(std::function<std::string()> provider) {
    // An empty provider restores the English default, so getDefaultLan never calls an empty
    // function.
    systemLanguageProvider() = provider ? std::move(provider) : englishProvider;
}

std::span<const Language> LocalizationManager::languages() {
    return kLanguages;
}

std::string LocalizationManager::getDefaultLan() {
    std::string system = systemLanguageProvider()();
    // The table calls simplified Chinese plain "Chinese"; "ChineseTraditional" already matches its
    // own entry.
    if (system == "ChineseSimplified") system = "Chinese";
    return findLanguage(system) ? system : std::string(kLanguages.front().identifier);
}

LocalizationManager::LocalizationManager() {
    currentLan_ = PrefManager::getLocalizetion();
    // A stored name without a table (an older build's, or a damaged store) would blank every text.
    if (!currentLan_.empty() && !findLanguage(currentLan_)) {
        fz::logError("Stored language \"{}\" is not one of the game's; using the device language",
                     currentLan_);
        // Clearing the name leads into the device default below; the stored value itself is not
        // rewritten here.
        currentLan_.clear();
    }
    if (currentLan_.empty()) currentLan_ = getDefaultLan();
    loadLanguage();
}

std::string LocalizationManager::getLocalizeString(std::string_view key) const {
    auto it = textLanguage_.find(key);
    return it == textLanguage_.end() ? std::string() : it->second;
}

// An unknown key gives an empty string. A text whose placeholders do not fit the arguments is
// logged and returned unformatted, so a translator's slip does not throw into the caller.
std::string LocalizationManager::formatText(std::string_view key, fmt::format_args args) const {
    auto it = textLanguage_.find(key);
    if (it == textLanguage_.end()) return {};
    try {
        return fmt::vformat(it->second, args);
    } catch (const fmt::format_error& error) {
        fz::logError("{}: text of \"{}\" is not a valid format ({})", textResource(currentLan_),
                     key, error.what());
        return it->second;
    }
}

std::string LocalizationManager::getLocalizeSpriteResource(std::string_view key) const {
    return "Localization/Image/" + currentLan_ + "/" + std::string(key);
}

std::optional<std::filesystem::path> LocalizationManager::getLocalizeSprite(
    std::string_view key) const {
    if (key.empty()) return std::nullopt;
    return fz::Resources::find(getLocalizeSpriteResource(key), kSpriteExtensions);
}

std::string LocalizationManager::getLanguageName() const {
    const Language* language = findLanguage(currentLan_);
    return language ? std::string(language->displayName) : currentLan_;
}

void LocalizationManager::changeLanguage() {
    auto it = std::find_if(kLanguages.begin(), kLanguages.end(),
                           [&](const Language& l) { return l.identifier == currentLan_; });
    // The remainder wraps the end round: from the last entry, index 9, (9 + 1) % 10 gives 0,
    // English. An unlisted language also goes to 0.
    size_t next = it == kLanguages.end() ? 0 : (it - kLanguages.begin() + 1) % kLanguages.size();
    setLanguage(kLanguages[next].identifier);
}

void LocalizationManager::setLanguage(std::string_view lan) {
    if (!findLanguage(lan)) {
        fz::logError("Language \"{}\" is not one of the game's; keeping {}", lan, currentLan_);
        return;
    }
    // Saved even when the language stays the same, so that picking the device default by hand
    // turns it into a stored choice.
    PrefManager::setLocalization(lan);
    if (lan == currentLan_) return;
    currentLan_ = std::string(lan);
    // The table must be loaded before the listeners run, as they read the new language's texts and
    // pictures.
    loadLanguage();
    raiseLanguageChanged();
}

void LocalizationManager::loadLanguage() {
    textLanguage_.clear();
    const std::string resource = textResource(currentLan_);
    std::optional<std::string> text = fz::Resources::loadText(resource, kMaxTextTableBytes);
    if (!text) return;  // Resources logs a missing or oversized table; every lookup reads empty
    TextTable table = parseTextTable(*text);
    for (const std::string& problem : table.problems) {
        fz::logError("{}: {}", resource, problem);
    }
    textLanguage_ = std::move(table.entries);
}

int LocalizationManager::subscribe(std::function<void()> listener) {
    // Unique across instances, so a widget that outlives resetForTests() cannot drop another's.
    static int nextToken = 1;
    const int token = nextToken++;
    listeners_.emplace(token, std::move(listener));
    return token;
}

void LocalizationManager::unsubscribe(int token) {
    listeners_.erase(token);
}

void LocalizationManager::raiseLanguageChanged() {
    // Listeners may subscribe or unsubscribe while this runs, which could invalidate an iterator
    // over listeners_. The loop therefore walks a copy of the tokens and looks each up again: one
    // removed meanwhile is skipped, one added waits for the next change.
    std::vector<int> tokens;
    tokens.reserve(listeners_.size());
    for (const auto& entry : listeners_) tokens.push_back(entry.first);
    for (int token : tokens) {
        auto it = listeners_.find(token);
        if (it == listeners_.end() || !it->second) continue;
        // A copy: the listener may unsubscribe itself while it runs.
        std::function<void()> listener = it->second;
        listener();
    }
}

}  // namespace fizzle
