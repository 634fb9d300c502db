#pragma once

namespace fizzle {

// The level attempt that has just ended, as the result dialogs read it. The level controller
// lives in a module above the dialogs, so it writes the result here when the attempt ends.
struct LevelAttempt {
    // Stars the attempt earned, 0..3; the level-complete dialog books and reveals them.
    static inline int starCount = 3;
};

}  // namespace fizzle
