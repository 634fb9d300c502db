// fizzle_soak ROUNDS [LEVELS...]: plays every catalog level (or the named ones) by its hint,
// ROUNDS times over in this one process, with pauses, retries, dialogs and screen changes
// between them, and prints what the process held after the first and the last round. Exits
// 1 when a level was not won, something went wrong on the way, a count grew, or resident
// memory grew by more than kMemoryGrowthPercent; 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/render/Display.h"
#include "tools/trials/soak/SoakTrial.h"

namespace {

constexpr double kMemoryGrowthPercent = 5.0;

double megabytes(long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace fizzle;
    if (argc < 2 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: fizzle_soak ROUNDS [LEVEL_SCENE...]\n");
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    std::vector<std::string> names(argv + 2, argv + argc);

    // A fresh data folder: the soak plays as a new player and leaves no trace behind.
    char pattern[] = "/tmp/fizzle-soak-XXXXXX";
    const char* data = mkdtemp(pattern);
    if (!data) {
        std::perror("fizzle_soak: data folder");
        return 1;
    }
    int status = 1;
    {
        app::Options options;
        options.headless = true;
        options.ads.lockstep = true;
        options.dataDir = data;
        options.setPrefs.push_back({"PRIVACYPPSKEY", "0"});
        app::GameApp game(options);
        if (!game.start()) {
            std::fprintf(stderr, "fizzle_soak: the game did not start\n");
        } else {
            std::vector<trials::SoakLevel> levels =
                names.empty() ? trials::catalogLevels() : trials::catalogLevels(names);
            if (levels.empty() || (!names.empty() && levels.size() != names.size())) {
                std::fprintf(stderr, "fizzle_soak: a named level is not in the catalog\n");
            } else {
                trials::SoakTrial trial(game.engine(), &game.display().renderer());
                // FIZZLE_SOAK_LOG=1: the game's log on stderr, to look into a fault.
                const char* showLog = std::getenv("FIZZLE_SOAK_LOG");
                trial.showLog(showLog && *showLog && *showLog != '0');
                trials::SoakRound first;
                trials::SoakRound last;
                int played = 0, won = 0, faults = 0, errors = 0, houseAds = 0, popups = 0;
                for (int r = 1; r <= rounds; ++r) {
                    last = trial.playRound(levels);
                    if (r == 1) first = last;
                    played += last.played;
                    won += last.won;
                    faults += static_cast<int>(last.faults.size());
                    errors += last.errorsLogged;
                    houseAds += last.houseAdsClosed;
                    popups += last.popupsClosed;
                    for (const std::string& fault : last.faults) {
                        std::fprintf(stderr, "round %d: %s\n", r, fault.c_str());
                    }
                    std::fprintf(stderr, "round %d: %d/%d won, %.1f MB\n", r, last.won, last.played,
                                 megabytes(last.residentBytes));
                }
                double growth =
                    first.residentBytes > 0
                        ? 100.0 * (last.residentBytes - first.residentBytes) / first.residentBytes
                        : 0.0;
                std::printf("rounds: %d\n", rounds);
                std::printf("levels per round: %zu\n", levels.size());
                std::printf("levels played: %d\n", played);
                std::printf("wins: %d\n", won);
                std::printf("faults: %d\n", faults);
                std::printf("errors logged: %d\n", errors);
                std::printf("house ads closed: %d\n", houseAds);
                std::printf("dialogs closed that the game opened: %d\n", popups);
                std::printf("RSS after round 1 (MB): %.1f\n", megabytes(first.residentBytes));
                std::printf("RSS after round %d (MB): %.1f\n", rounds,
                            megabytes(last.residentBytes));
                std::printf("RSS change (%%): %+.2f\n", growth);
                auto before = first.counts.entries();
                auto after = last.counts.entries();
                for (size_t i = 0; i < before.size(); ++i) {
                    std::printf("%s after round 1 / %d: %ld / %ld%s\n", before[i].name.c_str(),
                                rounds, before[i].value, after[i].value,
                                before[i].compared ? "" : " (shown only)");
                }
                std::vector<std::string> grown = last.counts.grownSince(first.counts);
                for (const std::string& name : grown) {
                    std::fprintf(stderr, "fizzle_soak: %s grew\n", name.c_str());
                }
                bool memoryFlat = growth <= kMemoryGrowthPercent;
                if (!memoryFlat) std::fprintf(stderr, "fizzle_soak: resident memory grew\n");
                status = won == played && faults == 0 && grown.empty() && memoryFlat ? 0 : 1;
                std::printf("result: %s\n", status == 0 ? "pass" : "FAIL");
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return status;
}
