// Cost of the durable preferences store: a set syncs to disk before it returns, so it bounds how
// often the game may write progress; reads should stay cheap enough for any screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/Preferences.h"

namespace {

// Times sets that reach disk, sets on a store given no file, lookups among 10 and 1000 keys, and
// reopening a store of 500 keys. Each benchmark that uses a file first makes a directory holder,
// which clears a per-process path under the temp directory before use and again on destruction.
// The store is declared after the holder, so it is destroyed before its directory goes.
class BenchDir {
public:
    BenchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("fizzle-bench-prefs-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / "preferences.db"; }

private:
    std::filesystem::path path_;
};

void BM_SetIntDurable(benchmark::State& state) {
    BenchDir dir;
    fz::Preferences prefs(dir.file());
    int value = 0;
    for (auto _ : state) prefs.setInt("coin", ++value);
}
BENCHMARK(BM_SetIntDurable);

void BM_SetIntInMemory(benchmark::State& state) {
    fz::Preferences prefs;
    int value = 0;
    for (auto _ : state) prefs.setInt("coin", ++value);
}
BENCHMARK(BM_SetIntInMemory);

void BM_GetIntAmongKeys(benchmark::State& state) {
    BenchDir dir;
    fz::Preferences prefs(dir.file());
    const int keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i) prefs.setInt("levelStar_0_" + std::to_string(i), i % 4);
    int i = 0;
    // The index wraps, so with 10 keys the eleventh read asks for key 0 again and only seeded keys
    // are requested. Building the key string is part of the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.getInt("levelStar_0_" + std::to_string(i++ % keys), 0));
}
BENCHMARK(BM_GetIntAmongKeys)->Arg(10)->Arg(1000);

void BM_OpenExisting(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner scope destroys the seeding store before timing starts.
        fz::Preferences seed(dir.file());
        for (int i = 0; i < 500; ++i) seed.setInt("k" + std::to_string(i), i);
    }
    for (auto _ : state) {
        fz::Preferences prefs(dir.file());
        benchmark::DoNotOptimize(prefs.getInt("k1", 0));
    }
}
BENCHMARK(BM_OpenExisting);

}  // namespace
