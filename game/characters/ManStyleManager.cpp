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
}

ManStyleManager::ManStyleManager() {
    for (int i = 0; i < kStyleCount; ++i) {
        std::string id = std::to_string(i);
        styles.emplace(id, std::string(manPrefix) + id + "/");
    }
    manID = PrefManager::getManStyle();
    for (const CatalogLine& line : kCatalog) {
        typeConfig.push_back(
            std::make_shared<const ManConfig>(line.manID, line.unlockType, line.unlockValue));
        order.emplace_back(line.manID);
    }
}

std::shared_ptr<const fz::Sprite> ManStyleManager::getSkinSprite(std::string_view key,
                                                                 std::string_view ID) {
    auto style = styles.find(ID);
    if (style == styles.end()) {
        fz::logError("no skin folder for character '{}'", ID);
        return nullptr;
    }
    std::string path = style->second + std::string(key);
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
        if (config->unlockType == ManConfig::TYPE_PROMOTE) return config;
    }
    return nullptr;
}

std::vector<std::string> ManStyleManager::getManOrder() const {
    return order;
}

std::map<std::string, ManStyleManager::ConfigPtr> ManStyleManager::getManConfig() const {
    std::map<std::string, ConfigPtr> byId;
    for (const ConfigPtr& config : typeConfig) byId.emplace(config->manID, config);
    return byId;
}

bool ManStyleManager::isHaveManPromote() {
    ConfigPtr promoted = instance().getPromoteMan();
    if (!promoted) return false;
    std::vector<std::string> owned = PrefManager::getUnlockedMan();
    if (std::find(owned.begin(), owned.end(), promoted->manID) != owned.end()) return false;
    // In 64 bits: with a begin time of 0 (not begun) the difference is the whole clock.
    int64_t elapsed = int64_t{TimeUtil::GetCurrentTime()} - PrefManager::getManPromoteBeginTime();
    return elapsed < int64_t{timePromote} + 1;
}

}  // namespace fizzle
