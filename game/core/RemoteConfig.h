#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace fizzle {

// The game's tunable parameters. Each field is also its key in the cached configuration
// file (PathHelper::CACHE_REMOTE_CONFIG_FILE), read once at first use; without that file
// the game runs on these defaults.
class RemoteConfig {
public:
    int level_hint_free = 2;       // hints are free while fewer levels than this are passed
    int hint_hand_level_max = 15;  // the hint button's attention cue
    std::vector<int> promote_man_level{10, 25, 45, 70};  // global level indices of the promotion
    int freePrize_status = 1;                            // where the used lottery asks for a video
    int timeGold_total = 24000;                          // idle gold: coins of a full day
    int timeGold_count = 12;                             // idle gold: fills per day

    // Built by init() on first use and kept for the run.
    static const RemoteConfig& Instance();
    // From the cached file when it exists, otherwise the defaults.
    static RemoteConfig init();
    // The defaults overlaid with every key of the JSON object `text` that holds a value of
    // the field's type. Text that does not parse or is beyond the file's limits (64 KiB, 16
    // levels of nesting), or a key of the wrong type, is logged and leaves the defaults (for
    // that key only); keys the record does not have are ignored.
    static RemoteConfig parse(std::string_view text, std::string_view source);

    // The next Instance() reads the file again, or returns `config` when one is given.
    static void resetForTests(std::optional<RemoteConfig> config = std::nullopt);

private:
    static std::optional<RemoteConfig>& current();
};

}  // namespace fizzle
