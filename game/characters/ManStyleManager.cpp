#include "game/characters/ManStyleManager.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/core/TimeUtil.h"

namespace fizzle {

namespace {

struct CatalogLine {
    const char* manID;
    int32_t unlockType;
    int32_t unlockValue;
};

// Gallery order is catalog order. Exactly one promoted character: the promotion flows rely on it.
constexpr CatalogLine kCatalog[] = {
    {"0", ManConfig::TYPE_COIN, 0},     {"1", ManConfig::TYPE_COIN, 2000},
    {"2", ManConfig::TYPE_COIN, 4000},  {"3", ManConfig::TYPE_COIN, 8000},
    {"4", ManConfig::TYPE_COIN, 12000}, {"5", ManConfig::TYPE_PROMOTE, 20000},
    {"6", ManConfig::TYPE_COIN, 25000}, {"7", ManConfig::TYPE_COIN, 30000},
    {"8", ManConfig::TYPE_COIN, 40000},
};

}  // namespace

// Held through a pointer rather than as a plain static object, so that tests can drop the manager
// and have it rebuilt. References from an earlier instance() dangle after such a reset.
std::unique_ptr<ManStyleManager>& ManStyleManager::slot() {
    static std::unique_ptr<ManStyleManager> manager;
    return manager;
}

ManStyleManager& ManStyleManager::instance() {
    auto& manager = slot();
    if (!manager) manager.reset(new ManStyleManager());
    return *manager;
}

void ManStyleManager::resetForTests() {
    slot().reset();
    testCatalog().reset();
}

std::optional<std::vector<ManConfig>>& ManStyleManager::testCatalog() {
    static std::optional<std::vector<ManConfig>> entries;
    return entries;
}

void ManStyleManager::setCatalogForTests(std::vector<ManConfig> entries) {
    slot().reset();
    testCatalog() = std::move(entries);
}

ManStyleManager::ManStyleManager() {
    for (int i = 0; i < kStyleCount; ++i) {
        std::string id = std::to_string(i);
        // For example 7 gives "7" -> "Man/man7/". The folders outnumber the shipped catalog, so
        // having a style does not mean that an id is in the catalog.
        styles.emplace(id, std::string(manPrefix) + id + "/");
    }
    if (const auto& entries = testCatalog()) {
        for (const ManConfig& entry : *entries) {
            typeConfig.push_back(std::make_shared<const ManConfig>(entry));
            order.push_back(entry.manID);
        }
    } else {
        for (const CatalogLine& line : kCatalog) {
            typeConfig.push_back(
                std::make_shared<const ManConfig>(line.manID, line.unlockType, line.unlockValue));
            order.emplace_back(line.manID);
        }
    }
    // Has to come last: readSelection searches typeConfig, and with that still empty it would
    // reject any stored id and overwrite it with "0".
    manID = readSelection();
}

bool ManStyleManager::isInCatalog(std::string_view id) const {
    return std::any_of(typeConfig.begin(), typeConfig.end(),
                       [id](const ConfigPtr& config) { return config->manID == id; });
}

std::string ManStyleManager::readSelection() const {
    std::string stored = PrefManager::getManStyle();
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    bool isOwned = std::find(owned.begin(), owned.end(), stored) != owned.end();
    if (isInCatalog(stored) && isOwned) return stored;
    // A damaged or hand-edited store: dress the hero in the default look rather than in a
    // character the player never got (or that has no skin).
    fz::logError("selected character '{}' is {}; using \"0\"", stored,
                 isInCatalog(stored) ? "not owned" : "not in the catalog");
    // Written back so that the store agrees with the manID this returns.
    PrefManager::setManStyle("0");
    return "0";
}

std::shared_ptr<const fz::Sprite> ManStyleManager::getSkinSprite(std::string_view key,
                                                                 std::string_view ID) {
    auto style = styles.find(ID);
    if (style == styles.end()) {
        fz::logError("no skin folder for character '{}'", ID);
        return nullptr;
    }
    std::string path = style->second + std::string(key);
    // Keyed by the full path, so "head" has separate entries for "Man/man3/head" and
    // "Man/man5/head". A cached null counts as a hit and is not loaded again.
    if (auto cached = skinCache.find(path); cached != skinCache.end()) return cached->second;
    auto sprite = fz::Sprite::load(path);
    skinCache.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<const fz::Sprite> ManStyleManager::getSkinSprite(std::string_view key) {
    return getSkinSprite(key, manID);
}

void ManStyleManager::changeManStyle(std::string_view id) {
    PrefManager::setManStyle(id);
    // Set before publishing, because handlers such as ManSkin::dress read manID and would
    // otherwise put the old look back on.
    manID = std::string(id);
    MessageManager::instance().Publish(MessageManager::Event::MAN_CHANGE);
}

std::vector<ManStyleManager::ConfigPtr> ManStyleManager::getMansByType(int32_t type) const {
    std::vector<ConfigPtr> found;
    for (const ConfigPtr& config : typeConfig) {
        if (config->unlockType == type) found.push_back(config);
    }
    return found;
}

ManStyleManager::ConfigPtr ManStyleManager::getPromoteMan() const {
    for (const ConfigPtr& config : typeConfig) {
        // The first match in catalog order wins.
        if (config->unlockType == ManConfig::TYPE_PROMOTE) return config;
    }
    return nullptr;
}

std::vector<std::string> ManStyleManager::getManOrder() const {
    return order;
}

std::map<std::string, ManStyleManager::ConfigPtr> ManStyleManager::getManConfig() const {
    std::map<std::string, ConfigPtr> byId;
    // The map sorts ids as text, so "10" comes before "2"; take the gallery order from
    // getManOrder. If an id occurs twice, emplace keeps the first entry.
    for (const ConfigPtr& config : typeConfig) byId.emplace(config->manID, config);
    return byId;
}

bool ManStyleManager::isHaveManPromote() {
    ConfigPtr promoted = instance().getPromoteMan();
    if (!promoted) return false;
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    if (std::find(owned.begin(), owned.end(), promoted->manID) != owned.end()) return false;
    if (PrefManager::isManPromoteEnded()) return false;
    // In 64 bits: with a begin time of 0 (not begun) the difference is the whole clock.
    int64_t elapsed = TimeUtil::GetCurrentTime() - PrefManager::getManPromoteBeginTime();
    // 72 hours from the start, the start's second included: at T + timePromote it is over,
    // as the panel reads 00:00:00.
    bool running = elapsed < int64_t{timePromote};
    if (!running && PrefManager::getManPromoteBeginTime() != 0) PrefManager::setManPromoteEnded();
    return running;
}

int32_t ManStyleManager::promoteSecondsLeft() {
    int64_t left = PrefManager::getManPromoteBeginTime() + timePromote - TimeUtil::GetCurrentTime();
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, timePromote));
}

}  // namespace fizzle
