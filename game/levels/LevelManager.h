#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fizzle {

// The level catalog: sections and their levels with scene names, the player's star
// totals, the level being played, and where play goes on after a win or from "continue".
// Static state, built on first use from the resource "LevelConfig/sectionConfig" (one JSON
// object per line) and kept for the run; STARS_UPDATE keeps the star sums current. A catalog
// beyond its limits (256 KiB, 100 sections, 100 levels a section) is damaged and reads as
// empty, which the home screen tells the player.
class LevelManager {
public:
    struct Section {
        int unlockStarCount = 0;     // stars needed in total to open it
        std::string name;            // also its title key and picture name
        std::vector<int> sceneName;  // scene numbers of its levels, in play order
        int totalStars = 0;          // level count x 3
        int starGeted = 0;           // sum of the best stars of its levels

        int levelCount() const { return static_cast<int>(sceneName.size()); }
        // name + "_" + scene number: the level's scene.
        std::string levelSceneName(int level) const;
    };

    // The section and level being played; set by the selection screens and by this class.
    static inline int sectionIndex = 0;
    static inline int levelIndex = 0;
    // The scene of the last level started, and how often in a row it was started again.
    static inline std::string lastSceneName;
    static inline int sameLevelCount = 0;
    // Set by playNext when a finished section leads into one still locked by stars: the section
    // list (SectionController::showStarUnlockTip names the same flag) opens with the
    // star-unlock tip.
    static inline bool showStarUnlockTip = false;

    static const std::vector<Section>& levelData();
    static int totalStars();
    static int totalStarGeted();

    // The section at sectionIndex (too large: section 0).
    static const Section& getCurrentSection();
    // An index outside the catalog selects section 0.
    static const Section& getSection(int index);
    static int getSectionCount();
    static int getLevelCountBeforeSection(int section);
    // The current level's 1-based number over the whole game, as text.
    static std::string getLevelName();

    // The section "continue" resumes in: the highest one open by stars with progress, or
    // the one after a finished section. Also stored in sectionIndex.
    static int getContinueSectionIndex();
    // The three below do nothing while a scene change is under way (the first one wins).
    static void continueGamePlay();
    // Starts the current level (levelIndex past the end: the section's last level).
    static void playGame();
    // Goes on after a win: the next level, the next section, or the section list.
    static void playNext();
    // STARS_UPDATE: recounts the stars of section `index`.
    static void onStarUpdate(int index);

    // One catalog line; nullopt (logged) when it is not a JSON object with fields of the
    // right types. Keys it lacks stay zero or empty.
    static std::optional<Section> parseSection(std::string_view line, std::string_view source);

    // Forgets the catalog and the run state; the next use builds it again.
    static void resetForTests();

private:
    struct Catalog {
        std::vector<Section> sections;
        int totalStars = 0;
        int totalStarGeted = 0;
    };
    static inline std::optional<Catalog> catalog_;
    static Catalog& catalog();
    static void build(Catalog& catalog);
    static void loadScene(const std::string& sceneName);
};

}  // namespace fizzle
