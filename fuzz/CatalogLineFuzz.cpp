// Lines of the level catalog ("LevelConfig/sectionConfig"), one JSON object per line.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/levels/LevelManager.h"

using fizzle::LevelManager;

FIZZLE_FUZZ_TARGET(CatalogLine) {
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        auto section = LevelManager::parseSection(input.substr(start, end - start), "fuzz line");
        if (section) {
            // What the catalog derives from a kept line must be computable for every level.
            for (int level = 0; level < section->levelCount(); ++level) {
                fizzle::fuzz::check(!section->levelSceneName(level).empty(), "empty scene name");
            }
        }
        start = end + 1;
    }
}
