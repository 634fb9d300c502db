#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/ManConfig.h"

namespace fz {
class Sprite;
}

namespace fizzle {

// The character catalog: every character with its unlock kind, the gallery order, the
// selected character and the skin sprites looked up so far. One per run, built at first
// use; the selection is read from the progress store then and changed only here.
class ManStyleManager {
public:
    using ConfigPtr = std::shared_ptr<const ManConfig>;

    static constexpr std::string_view MAN_SHORTCUT = "shortcut";  // thumbnail skin key
    static constexpr std::string_view manPrefix = "Man/man";
    static constexpr int32_t timePromote = 259200;  // 72 hours of promotion, in seconds
    static constexpr int kStyleCount = 40;          // skin folders Man/man0/ .. Man/man39/

    static ManStyleManager& instance();
    // The next instance() builds the catalog again (reading the stored selection anew).
    static void resetForTests();
    // The next instance() holds these entries (gallery order = their order) in place of the
    // shipped table, until resetForTests; lets tests cover kinds the shipped table lacks.
    static void setCatalogForTests(std::vector<ManConfig> entries);

    // Sprite `key` of character `ID` ("Man/man" + ID + "/" + key), loaded once per path; a
    // missing sprite is remembered as none. An ID without a skin folder is logged, none.
    std::shared_ptr<const fz::Sprite> getSkinSprite(std::string_view key, std::string_view ID);
    // The selected character's sprite.
    std::shared_ptr<const fz::Sprite> getSkinSprite(std::string_view key);
    // Stores the selection and publishes MAN_CHANGE; the caller passes an owned character.
    void changeManStyle(std::string_view id);

    // New lists that share the catalog's entries; empty (or null) when there are none.
    std::vector<ConfigPtr> getMansByType(int32_t type) const;
    ConfigPtr getPromoteMan() const;
    std::vector<std::string> getManOrder() const;
    std::map<std::string, ConfigPtr> getManConfig() const;

    // Whether the promoted character's 72 hours run now: begun, not over, not yet owned.
    // Once seen over it stays over, so a clock set back cannot bring the offer back.
    static bool isHaveManPromote();
    // Seconds of the promotion left now, 0..timePromote (a clock set back before the start
    // reads the full 72 hours, never more).
    static int32_t promoteSecondsLeft();
    // The id is a character of the catalog.
    bool isInCatalog(std::string_view id) const;

    // Read them; change the selection only through changeManStyle.
    std::string manID;
    std::map<std::string, std::string, std::less<>> styles;  // id -> "Man/man<id>/"
    std::map<std::string, std::shared_ptr<const fz::Sprite>, std::less<>> skinCache;
    std::vector<ConfigPtr> typeConfig;
    std::vector<std::string> order;

private:
    ManStyleManager();
    static std::unique_ptr<ManStyleManager>& slot();
    static std::optional<std::vector<ManConfig>>& testCatalog();
    // The stored selection, or "0" (stored back, logged) when it is not an owned character.
    std::string readSelection() const;
};

}  // namespace fizzle
