// Cold start to the first presented frame, and peak memory, of the game against the bare SDL2
// program (bare_sdl.cpp): whole processes, timed from spawn to exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Exit {
    double seconds = 0.0;
    long peakKiB = 0;
    bool ok = false;
};

Exit runToExit(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return {spent.count(), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

std::string dataDir() {
    return (std::filesystem::temp_directory_path() / "fizzle-bench-start").string();
}

void measure(benchmark::State& state, const std::vector<std::string>& argv) {
    long peak = 0;
    for (auto _ : state) {
        Exit exit = runToExit(argv);
        if (!exit.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(exit.seconds);
        peak = std::max(peak, exit.peakKiB);
    }
    state.counters["peakKiB"] = static_cast<double>(peak);
}

void ColdStartGame(benchmark::State& state) {
    // The first frame drawn and presented, as a player's first start shows it.
    measure(state, {FIZZLE_BINARY, "--headless", "--draw-every-frame", "--frames", "1",
                    "--data-dir", dataDir()});
}
BENCHMARK(ColdStartGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void ColdStartBareSdl(benchmark::State& state) {
    measure(state, {BARE_SDL_BINARY});
}
BENCHMARK(ColdStartBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void LevelRunGame(benchmark::State& state) {
    // A whole level played by its hint and drawn every frame: the game's peak memory.
    measure(state, {FIZZLE_BINARY, "--headless", "--draw-every-frame", "--scene", "fall_5",
                    "--autoplay-hint", "--data-dir", dataDir()});
}
BENCHMARK(LevelRunGame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
