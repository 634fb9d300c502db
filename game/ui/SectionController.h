#pragma once

namespace fizzle {

// The section list screen.
struct SectionController {
    // Set by the level catalog when a finished section leads into one still locked by
    // stars: the section list then opens with the star-unlock tip.
    static inline bool showStarUnlockTip = false;
};

}  // namespace fizzle
