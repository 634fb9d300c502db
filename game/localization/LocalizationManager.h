#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fizzle {

// A language of the game: the identifier names its resources and is what the player's choice
// stores; the display name is what the language button shows.
struct Language {
    std::string_view identifier;
    std::string_view displayName;
};

// The process-wide text service: knows the ten languages, keeps the current one (the player's
// stored choice, else the device language) and answers lookups from its text table
// "Localization/Text/<identifier>". Main thread only.
class LocalizationManager {
public:
    // Created on first use: current language from the stored choice or getDefaultLan(), then
    // loadLanguage(). Start-up never writes the choice.
    static LocalizationManager& instance();
    // Drops the instance, so the next instance() starts up again (tests).
    static void resetForTests();

    // Where the device language name comes from ("English", "German", "ChineseSimplified", ...).
    // The platform layer sets it; an empty function restores the default, which says "English".
    static void setSystemLanguageProvider(std::function<std::string()> provider);

    // The languages in button order.
    static std::span<const Language> languages();
    // The device language when it is one of the game's ("ChineseSimplified" counts as
    // "Chinese"), otherwise "English".
    static std::string getDefaultLan();

    // The text of `key` in the current language; empty when the key is missing.
    std::string getLocalizeString(std::string_view key) const;
    // The text of `key` with "{0}" replaced by `value`; empty when the key is missing. A text
    // that is not a valid format is logged and returned as it stands.
    template <class T>
    std::string getLocalizeStringFormat(std::string_view key, const T& value) const {
        return formatText(key, fmt::make_format_args(value));
    }
    // The resource path of the picture `key` in the current language,
    // "Localization/Image/<current>/<key>", for the sprite loader.
    std::string getLocalizeSpriteResource(std::string_view key) const;
    // The file of that picture (.svg tried before .png, as the sprite loader does), if it exists.
    std::optional<std::filesystem::path> getLocalizeSprite(std::string_view key) const;

    const std::string& getLanguage() const { return currentLan_; }
    std::string getLanguageName() const;

    // Switches to the language after the current one, wrapping to the first.
    void changeLanguage();
    // Stores `lan` as the player's choice, even when it is the current language; only a change
    // reloads the table and raises the language-changed listeners. A name that is not one of
    // the game's languages is logged and ignored: it has no table, so every text would vanish.
    void setLanguage(std::string_view lan);
    // Replaces the text table with the current language's one.
    void loadLanguage();

    // onLanguageChanged: listeners run after a change of language has loaded the new table.
    // A listener removed while others run is not called any more.
    int subscribe(std::function<void()> listener);
    void unsubscribe(int token);

private:
    LocalizationManager();
    std::string formatText(std::string_view key, fmt::format_args args) const;
    void raiseLanguageChanged();

    std::map<std::string, std::string, std::less<>> textLanguage_;
    std::string currentLan_;
    std::map<int, std::function<void()>> listeners_;
};

}  // namespace fizzle
