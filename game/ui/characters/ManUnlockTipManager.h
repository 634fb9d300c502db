#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/characters/ManConfig.h"

namespace fizzle {

// Unlocks level characters when the count of passed levels reaches their value (and video
// characters by the watched-video count), and announces each unlock at the start of the next
// level, oldest first, one per level start. Lives on a surviving object: its queue carries an
// unlock from the level where it happened to the next one. The queue is not stored; the
// characters are, at once.
class ManUnlockTipManager : public fz::Behaviour {
public:
    using ConfigPtr = std::shared_ptr<const ManConfig>;

    static inline fz::Ref<ManUnlockTipManager> instance;

    // The live manager, made on a surviving object of the current scene when there is none.
    static ManUnlockTipManager& ensure();

    // Parallel queues: one announcement is entry k of each.
    std::vector<std::string> unlockedManShow;
    std::vector<int32_t> unlockedManType;    // DialogManUnlock::FROM_LEVEL or FROM_VIDEO
    std::vector<ConfigPtr> unlockedManNext;  // next character of the kind; null: the last
    // Skip the next announcement: a hint video reloads the level first. Set on creation, so
    // the first level start of a run only clears it.
    bool videoFromHint = true;
    std::vector<ConfigPtr> levelMans;
    std::vector<ConfigPtr> videoMans;

    void awake() override;
    void onDestroy() override;

    // At level start: opens the unlock dialog for the oldest queued unlock. False when
    // nothing is due, or when this scene cannot show the dialog (the unlock then waits).
    bool showManUnlockTip();
    // NEW_LEVEL_PASSED: at most one level character per first pass.
    void onNewLevelPassed();
    // A watched rewarded video counts toward video characters.
    void onRewardVideoComplete(std::string_view from);

private:
    void queue(const ConfigPtr& man, int32_t from, const std::vector<ConfigPtr>& kind);
};

}  // namespace fizzle
