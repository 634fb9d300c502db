#include "game/levels/LevelManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/core/MessageManager.h"
#include "game/core/PrefManager.h"
#include "game/levels/SceneAnimCoverManager.h"

namespace fizzle {

namespace {

constexpr std::string_view kCatalogResource = "LevelConfig/sectionConfig";
constexpr const char* kSectionListScene = "Section";
// We ship 6 sections of 10 levels in 526 bytes, each line two levels deep. The section list
// and a section's level list build a card or tile per entry, so counts far past these would
// only stall those screens (100 000 levels took a minute and 3.7 GB); the file limit leaves
// room for every section full.
constexpr int kMaxSections = 100;
constexpr int kMaxLevelsPerSection = 100;
constexpr fz::DataLimits kCatalogLimits{256 * 1024, 16};

// Leaves out untouched when the value does not fit. Unsigned values are checked on their own
// because one above the int64 range would turn negative in the signed read. With a 32-bit int,
// 2147483647 is accepted and 2147483648 refused.
bool readInt(const nlohmann::json& value, int& out) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
    } else {
        auto number = value.get<int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return false;
        }
    }
    out = value.get<int>();
    return true;
}

// The catalog's lines, split at CR and LF alike, empty ones dropped.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // For the four characters a, CR, LF, b the pieces are "a", an empty one between CR and LF, and
    // "b"; start then becomes 5, past the size, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Why the catalog cannot take in this section after `sectionsBefore` others; empty if it can.
std::string beyondLimits(const LevelManager::Section& section, size_t sectionsBefore) {
    if (section.levelCount() > kMaxLevelsPerSection) {
        return fmt::format("{} levels, more than the {} a section may hold", section.levelCount(),
                           kMaxLevelsPerSection);
    }
    if (sectionsBefore >= static_cast<size_t>(kMaxSections)) {
        return fmt::format("more than the {} sections a catalog may hold", kMaxSections);
    }
    return {};
}

// Stars are looked up by section index and level position, not by scene number, so reordering the
// catalog ties saved stars to other levels.
int sumStars(int section, const LevelManager::Section& record) {
    int sum = 0;
    for (int level = 0; level < record.levelCount(); ++level) {
        sum += PrefManager::getStar(section, level);
    }
    return sum;
}

MessageManager::Listener starListener() {
    return MessageManager::Listener::of(&LevelManager::onStarUpdate);
}

}  // namespace

// Throws std::out_of_range for a level outside the list, so playGame clamps first. With the name
// "Sea" and scene numbers 4 and 7, level 1 gives "Sea_7".
std::string LevelManager::Section::levelSceneName(int level) const {
    return name + "_" + std::to_string(sceneName.at(static_cast<size_t>(level)));
}

std::optional<LevelManager::Section> LevelManager::parseSection(std::string_view line,
                                                                std::string_view source) {
    std::optional<nlohmann::json> json = fz::parseJson(line, source, kCatalogLimits);
    if (!json) return std::nullopt;  // already logged
    if (!json->is_object()) {
        fz::logError("{}: not a JSON object; the line is skipped", source);
        return std::nullopt;
    }
    // A field of the wrong type is read as its default and the section kept, so the sections
    // after it keep their places (and the stars and unlocks stored under them).
    auto misread = [&](std::string_view why) {
        fz::logError("{}: {}; it is read as its default", source, why);
    };
    Section section;
    if (auto it = json->find("unlockStarCount"); it != json->end()) {
        if (!readInt(*it, section.unlockStarCount)) {
            section.unlockStarCount = 0;
            misread("unlockStarCount is no integer");
        }
    }
    if (auto it = json->find("name"); it != json->end()) {
        if (it->is_string()) {
            section.name = it->get<std::string>();
        } else {
            misread("name is no string");
        }
    }
    if (auto it = json->find("sceneName"); it != json->end()) {
        bool read = it->is_array();
        for (size_t i = 0; read && i < it->size(); ++i) {
            int scene = 0;
            read = readInt((*it)[i], scene);
            section.sceneName.push_back(scene);
        }
        if (!read) {
            section.sceneName.clear();
            misread("sceneName is no list of integers");
        }
    }
    return section;
}

void LevelManager::build(Catalog& catalog) {
    // Exactly one subscription, however often a test rebuilds the catalog.
    MessageManager& bus = MessageManager::instance();
    bus.Unsubscribe(MessageManager::Event::STARS_UPDATE, starListener());
    bus.Subscribe(MessageManager::Event::STARS_UPDATE, starListener());

    std::optional<std::string> text =
        fz::Resources::loadText(kCatalogResource, kCatalogLimits.maxBytes);
    if (!text) {
        fz::logError("{} is missing: the game has no levels", kCatalogResource);
        return;
    }
    int lineNumber = 0;
    for (std::string_view line : splitLines(*text)) {
        ++lineNumber;
        std::string source = fmt::format("{} line {}", kCatalogResource, lineNumber);
        std::optional<Section> section = parseSection(line, source);
        if (!section) continue;
        // Beyond a limit the catalog is damaged: the player is told and plays nothing of it.
        if (std::string why = beyondLimits(*section, catalog.sections.size()); !why.empty()) {
            fz::logError("{}: {}: the catalog is damaged and its levels are left out", source, why);
            catalog = Catalog{};
            return;
        }
        int index = static_cast<int>(catalog.sections.size());
        section->starGeted = sumStars(index, *section);
        section->totalStars = section->levelCount() * 3;
        catalog.totalStarGeted += section->starGeted;
        catalog.totalStars += section->totalStars;
        catalog.sections.push_back(std::move(*section));
    }
    if (catalog.sections.empty()) fz::logError("{} lists no sections", kCatalogResource);
}

LevelManager::Catalog& LevelManager::catalog() {
    if (!catalog_) {
        // Filled before build runs, so a missing resource leaves an empty catalog that is kept,
        // not looked for again on each call.
        catalog_.emplace(Catalog{});  // explicit: clang finds no default constructor here
        build(*catalog_);
    }
    return *catalog_;
}

const std::vector<LevelManager::Section>& LevelManager::levelData() {
    return catalog().sections;
}
int LevelManager::totalStars() {
    return catalog().totalStars;
}
int LevelManager::totalStarGeted() {
    return catalog().totalStarGeted;
}
int LevelManager::getSectionCount() {
    return static_cast<int>(levelData().size());
}

const LevelManager::Section& LevelManager::getSection(int index) {
    static const Section none;
    const auto& sections = levelData();
    if (sections.empty()) return none;
    if (index < 0 || index >= getSectionCount()) index = 0;
    return sections[static_cast<size_t>(index)];
}

const LevelManager::Section& LevelManager::getCurrentSection() {
    return getSection(sectionIndex);
}

// With 10, 12 and 8 levels, section 2 gives 22; a negative section gives 0, and one past the end
// gives the sum of all, 30.
int LevelManager::getLevelCountBeforeSection(int section) {
    const auto& sections = levelData();
    int end = std::clamp(section, 0, getSectionCount());
    int count = 0;
    for (int i = 0; i < end; ++i) count += sections[static_cast<size_t>(i)].levelCount();
    return count;
}

std::string LevelManager::getLevelName() {
    // With 22 levels before the section, levelIndex 4 gives 22 + 4 + 1, so "27".
    return std::to_string(getLevelCountBeforeSection(sectionIndex) + levelIndex + 1);
}

void LevelManager::onStarUpdate(int index) {
    Catalog& c = catalog();
    if (index < 0 || index >= static_cast<int>(c.sections.size())) {
        fz::logError("STARS_UPDATE for section {}, which the catalog does not have", index);
        return;
    }
    Section& section = c.sections[static_cast<size_t>(index)];
    int sum = sumStars(index, section);
    // Adding just the change avoids a recount of the other sections: one going from 10 to 12 stars
    // lifts a total of 40 to 42.
    c.totalStarGeted += sum - section.starGeted;
    section.starGeted = sum;
}

int LevelManager::getContinueSectionIndex() {
    const auto& sections = levelData();
    int stars = totalStarGeted();
    sectionIndex = 0;
    // Searches from the last section down, so the furthest match wins. With 10 levels each, enough
    // stars and unlock levels 10, 0, 0, section 2 fails both tests and section 1 is chosen because
    // section 0 is finished. Without a match the result stays 0.
    for (int i = getSectionCount() - 1; i >= 0; --i) {
        if (sections[static_cast<size_t>(i)].unlockStarCount > stars) continue;
        if (PrefManager::getUnlockLevel(i) > 0) {
            sectionIndex = i;
            break;
        }
        if (i == 0) break;
        if (PrefManager::getUnlockLevel(i - 1) >=
            sections[static_cast<size_t>(i - 1)].levelCount()) {
            sectionIndex = i;
            break;
        }
    }
    return sectionIndex;
}

void LevelManager::continueGamePlay() {
    if (SceneAnimCoverManager::isChangingScene()) return;
    sectionIndex = getContinueSectionIndex();
    levelIndex = PrefManager::getUnlockLevel(sectionIndex);
    playGame();
}

// The cover drops a request made during a scene change; dropping it here already keeps the
// level state on the level actually loading (a double tap on "next" must not skip a level).
void LevelManager::playGame() {
    if (SceneAnimCoverManager::isChangingScene()) return;
    if (sectionIndex < 0 || sectionIndex >= getSectionCount()) {
        fz::logError("no section {} to play in the level catalog", sectionIndex);
        return;
    }
    const Section& section = getCurrentSection();
    int count = section.levelCount();
    if (count == 0) {
        fz::logError("section '{}' has no levels to play", section.name);
        return;
    }
    // continueGamePlay can bring in a levelIndex equal to the count when the section is finished;
    // with 10 levels, 10 becomes 9 and the last level is played again.
    levelIndex = std::clamp(levelIndex, 0, count - 1);
    std::string scene = section.levelSceneName(levelIndex);
    // A first start leaves the count at 0, the first restart of the same scene makes it 1.
    if (scene == lastSceneName) {
        ++sameLevelCount;
    } else {
        sameLevelCount = 0;
        lastSceneName = scene;
    }
    loadScene(scene);
}

void LevelManager::playNext() {
    if (SceneAnimCoverManager::isChangingScene()) return;
    ++levelIndex;
    if (levelIndex < getCurrentSection().levelCount()) {
        playGame();
        return;
    }
    if (sectionIndex >= getSectionCount() - 1) {
        loadScene(kSectionListScene);
        return;
    }
    ++sectionIndex;
    levelIndex = 0;
    int lastUnlocked = PrefManager::getLastSectionUnlocked();
    // Missing stars stop play only when the section is also more than one past the mark: with a
    // mark of 2, section 3 opens whatever the star count, while section 4 needs its stars.
    if (totalStarGeted() < getCurrentSection().unlockStarCount && lastUnlocked + 1 < sectionIndex) {
        showStarUnlockTip = true;
        loadScene(kSectionListScene);
        return;
    }
    // Never lower the mark: sections opened beyond it (by a video) stay open.
    if (sectionIndex > lastUnlocked) PrefManager::setLastSectionUnlocked(sectionIndex);
    playGame();
}

void LevelManager::loadScene(const std::string& sceneName) {
    SceneAnimCoverManager::request(sceneName);
}

void LevelManager::resetForTests() {
    catalog_.reset();
    sectionIndex = 0;
    levelIndex = 0;
    lastSceneName.clear();
    sameLevelCount = 0;
}

}  // namespace fizzle
