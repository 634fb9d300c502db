#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/io/Preferences.h"
#include "game/ui/home/ResourceNotice.h"

namespace fizzle {

// Keeps the player's progress saved and the player told the truth about it. It tells once a
// run, plainly: that the saved progress was damaged and how much of it was kept; that progress
// cannot be saved on this device and ends with the run; or that it cannot be saved right now
// (a full disk, a read-only folder, a file locked by another program) and is kept meanwhile.
// And it saves again what could not be saved, every two seconds of real time, until it can.
// Lives on the keep-alive object.
class ProgressNotice : public fz::Behaviour {
public:
    static constexpr float kRetrySeconds = 2.0f;
    static constexpr const char* kTitleKey = "progress_title";
    static constexpr const char* kSalvagedAllKey = "progress_salvaged_all_des";
    static constexpr const char* kSalvagedShareKey = "progress_salvaged_share_des";  // {0}: 85%
    static constexpr const char* kSalvagedSomeKey = "progress_salvaged_some_des";
    static constexpr const char* kMemoryOnlyKey = "progress_memory_only_des";
    static constexpr const char* kNotSavedKey = "progress_not_saved_des";

    // What to tell of a damaged store's salvage.
    static ResourceNotice::Message salvageMessage(const fz::Preferences::Salvage& salvage);

    void start() override;
    void update() override;

private:
    float sinceRetry_ = 0.0f;  // real seconds
    bool toldNotSaved_ = false;
};

}  // namespace fizzle
