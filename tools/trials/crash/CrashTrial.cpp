#include "tools/trials/crash/CrashTrial.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <system_error>
#include <thread>

#include "engine/io/DataDir.h"
#include "engine/io/Preferences.h"
#include "game/core/PrefManager.h"
#include "tools/trials/crash/ProgressStorm.h"

extern char** environ;

namespace fizzle::trials {

namespace {

constexpr const char* kDatabase = "preferences.db";
constexpr std::string_view kSetAsidePrefix = "preferences.db.damaged-";

// A write may take only part of the text, so the loop drops what went out and sends the rest; an
// interrupted call is repeated. Going straight to the descriptor leaves no acknowledgement in a
// stdio buffer, where the kill would lose it.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

int countSetAside(const std::filesystem::path& dataDir) {
    int count = 0;
    std::error_code error;
    // A folder that cannot be opened counts as 0 instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, error)) {
        if (entry.path().filename().string().starts_with(kSetAsidePrefix)) ++count;
    }
    return count;
}

// Whether the write-ahead log beside the database has been folded into it and restarted at
// least once: the log header's checkpoint sequence number (big-endian, bytes 12..15) counts
// the restarts.
bool logWasCheckpointed(const std::filesystem::path& dataDir) {
    std::ifstream log(dataDir / "preferences.db-wal", std::ios::binary);
    unsigned char header[16] = {};
    // A log that is absent or shorter than 16 bytes was never restarted as far as can be seen.
    if (!log.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // Only zero or not zero matters, so the bytes need no assembling: 0, 0, 0, 1 gives 1.
    return (header[12] | header[13] | header[14] | header[15]) != 0;
}

uint64_t trialSeed(uint64_t seed, int trial) {
    // splitmix64: neighbouring trials get unrelated storms.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(trial) + 1;
    // These steps can be undone one by one, so two trials of one run never get the same seed. The
    // unsigned overflow simply wraps.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One writer run: started on dataDir, killed after its killAfter-th acknowledgement.
struct WriterRun {
    uint64_t acknowledged = 0;  // the last count it printed
    std::string fault;          // empty when it printed in order and died of the kill
};

WriterRun runAndKill(const CrashTrialOptions& options, const std::filesystem::path& dataDir,
                     uint64_t seed, uint64_t killAfter, std::chrono::microseconds delay) {
    WriterRun run;
    int pipeEnds[2];
    // O_CLOEXEC keeps this pipe out of writers that other jobs start at the same time. One holding
    // the write end would delay the end of file here until it died too. The copy made by dup2 does
    // not carry the flag, so the writer keeps its output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.fault = fmt::format("no pipe: {}", std::strerror(errno));
        return run;
    }
    std::vector<std::string> args = {options.writer.string(), "write", dataDir.string(),
                                     std::to_string(seed)};
    args.insert(args.end(), options.writerFlags.begin(), options.writerFlags.end());
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // posix_spawn returns the error number itself, so errno is not used here.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        run.fault = fmt::format("cannot start {}: {}", args[0], std::strerror(spawned));
        return run;
    }

    // Reads every count the writer printed: the kill goes out as soon as the killAfter-th
    // arrives, and the rest (printed before the kill landed) is drained to the end.
    FILE* acks = ::fdopen(pipeEnds[0], "r");
    bool killed = false;
    char* line = nullptr;
    size_t capacity = 0;
    // Ends at end of file, which comes once the writer is gone, as the parent has closed its own
    // write end.
    while (::getline(&line, &capacity, acks) > 0) {
        uint64_t count = std::strtoull(line, nullptr, 10);
        // Counts must come as 1, 2, 3 and so on; a 6 after a 4 is a fault, and so is a line
        // without a number, which reads as 0. Only the first fault is kept.
        if (count != run.acknowledged + 1 && run.fault.empty())
            run.fault = fmt::format("acknowledged {} after {}", count, run.acknowledged);
        run.acknowledged = count;
        if (!killed && run.acknowledged >= killAfter) {
            auto until = std::chrono::steady_clock::now() + delay;
            // Spins because a sleep can overrun a delay of microseconds by more than the delay
            // itself. The writer goes on storing meanwhile.
            while (std::chrono::steady_clock::now() < until) {
            }
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    std::free(line);
    std::fclose(acks);
    // The output ended before the killAfter-th count. The kill makes sure that waitpid returns;
    // until then the pid stays reserved, even if the writer has already exited.
    if (!killed) ::kill(pid, SIGKILL);
    int status = 0;
    // The store may be opened only after this, when the writer can no longer touch it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!killed && run.fault.empty()) {
        run.fault = WIFEXITED(status)
                        ? fmt::format("writer exited with {} after {} writes", WEXITSTATUS(status),
                                      run.acknowledged)
                        : fmt::format("writer died of signal {} after {} writes",
                                      WIFSIGNALED(status) ? WTERMSIG(status) : 0, run.acknowledged);
    } else if (run.fault.empty() && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        run.fault = fmt::format("writer ended with status {} instead of the kill", status);
    }
    return run;
}

}  // namespace

// Loops until it is killed or its output fails, so it has no successful return: 3 means the store
// did not open, 4 that a count could not be written. With keepInMemory the store is never opened
// on its file, yet the writes are still acknowledged.
int runStormWriter(const std::filesystem::path& dataDir, uint64_t seed, bool keepInMemory) {
    fz::DataDir::set(dataDir);
    if (!keepInMemory && !fz::Preferences::openGlobal(fz::DataDir::get())) {
        std::fprintf(stderr, "crash trial: the store in %s did not open on its file\n",
                     dataDir.c_str());
        return 3;
    }
    ProgressStorm storm(seed);
    for (;;) {
        // The write comes before its count. The other way round, a kill between the two would make
        // an unwritten value look lost.
        writeStep(storm.next());
        if (!writeAll(STDOUT_FILENO, fmt::format("{}\n", storm.stepsDrawn()))) return 4;
    }
}

StoreCheck checkStore(const std::filesystem::path& dataDir, uint64_t seed, uint64_t acknowledged) {
    ProgressStorm storm(seed);
    while (storm.stepsDrawn() < acknowledged) storm.next();
    // A copy, because the next draw changes the storm's progress. The kill can land between a
    // write and its count, so the store may hold the state after acknowledged writes or after one
    // more.
    Progress done = storm.progress();
    storm.next();
    const Progress& beyond = storm.progress();

    StoreCheck check;
    fz::Preferences prefs(dataDir / kDatabase);
    check.persistent = prefs.isPersistent();
    // Counted after the store was opened, since opening is what sets a damaged file aside.
    check.setAside = countSetAside(dataDir);

    std::vector<std::string> keys;
    for (const auto& [key, value] : done) keys.push_back(key);
    // A key first written by the extra step may be absent or present.
    for (const auto& [key, value] : beyond) {
        if (!done.contains(key)) keys.push_back(key);
    }
    for (const std::string& key : keys) {
        std::optional<StoredValue> stored = readStored(prefs, key);
        std::optional<StoredValue> before = valueIn(done, key);
        std::optional<StoredValue> after = valueIn(beyond, key);
        ++check.checked;
        // If coin is 40 after the acknowledged writes and 45 after one more, 40 passes, 45 passes
        // as midStep and 39 is lost. A step that changes no value matches here, so midStep does
        // not show it.
        if (stored == before) continue;
        if (stored == after) {
            check.midStep = true;
            continue;
        }
        check.lost.push_back(fmt::format("{}: {} after {} writes, found {}", key, describe(before),
                                         acknowledged, describe(stored)));
    }
    return check;
}

namespace {

void runTrial(const CrashTrialOptions& options, int trial, CrashFigures& figures) {
    uint64_t seed = trialSeed(options.seed, trial);
    // The kill moment has its own generator, derived from the trial's seed, so the same seed draws
    // the same moment again.
    std::mt19937_64 draw(seed ^ 0x6b696c6cull);
    // Gives 1 to maxAcks: with 800, a draw of 799 gives 800 and a draw of 800 gives 1. The max()
    // keeps the divisor from being zero.
    uint64_t killAfter = 1 + draw() % static_cast<uint64_t>(std::max(options.maxAcks, 1));
    std::chrono::microseconds delay(
        options.maxDelayMicros > 0 ? draw() % (static_cast<uint64_t>(options.maxDelayMicros) + 1)
                                   : 0);
    std::filesystem::path dataDir = options.workDir / fmt::format("trial-{}", trial);
    std::error_code error;
    // A store left by an earlier run would mix its values into this trial.
    std::filesystem::remove_all(dataDir, error);
    std::filesystem::create_directories(dataDir, error);

    WriterRun run = runAndKill(options, dataDir, seed, killAfter, delay);
    ++figures.trials;
    figures.acknowledged += run.acknowledged;
    std::vector<std::string> faults;
    if (!run.fault.empty()) {
        ++figures.writerFaults;
        faults.push_back(run.fault);
    }
    // Without an acknowledgement nothing was promised, so there is nothing to check; such a run
    // already carries a writer fault.
    if (run.acknowledged > 0) {
        // Read before checkStore opens the database, because SQLite may fold in and remove the log
        // then.
        figures.afterCheckpoint += logWasCheckpointed(dataDir) ? 1 : 0;
        StoreCheck check = checkStore(dataDir, seed, run.acknowledged);
        figures.checked += check.checked;
        figures.lost += static_cast<int>(check.lost.size());
        figures.setAside += check.setAside;
        figures.midStep += check.midStep ? 1 : 0;
        if (!check.persistent) {
            ++figures.inMemory;
            faults.push_back("the store did not open on its file");
        }
        if (check.setAside > 0) faults.push_back("the store was set aside as damaged");
        faults.insert(faults.end(), check.lost.begin(), check.lost.end());
    }
    for (const std::string& fault : faults) {
        figures.faults.push_back(
            fmt::format("trial {} (seed {}, {}): {}", trial, seed, dataDir.string(), fault));
    }
    // A failed trial keeps its folder for inspection.
    if (faults.empty()) std::filesystem::remove_all(dataDir, error);
}

// A figure added to CrashFigures must be summed here too, or the totals leave it out.
void add(CrashFigures& total, const CrashFigures& part) {
    total.trials += part.trials;
    total.acknowledged += part.acknowledged;
    total.midStep += part.midStep;
    total.afterCheckpoint += part.afterCheckpoint;
    total.checked += part.checked;
    total.lost += part.lost;
    total.setAside += part.setAside;
    total.inMemory += part.inMemory;
    total.writerFaults += part.writerFaults;
    total.faults.insert(total.faults.end(), part.faults.begin(), part.faults.end());
}

}  // namespace

CrashFigures runCrashTrials(const CrashTrialOptions& options) {
    // Trials are independent; each job takes every jobs-th one, and the parts are added in order.
    int jobs = std::clamp(options.jobs, 1, std::max(options.trials, 1));
    // Sized before the threads start, and each job appends only to its own list, so no lock is
    // needed.
    std::vector<std::vector<CrashFigures>> parts(static_cast<size_t>(jobs));
    auto runJob = [&](int job) {
        for (int trial = job; trial < options.trials; trial += jobs) {
            CrashFigures one;
            runTrial(options, trial, one);
            parts[static_cast<size_t>(job)].push_back(std::move(one));
        }
    };
    std::vector<std::thread> workers;
    for (int job = 1; job < jobs; ++job) workers.emplace_back(runJob, job);
    // The calling thread takes job 0, so a single job starts no thread.
    runJob(0);
    for (std::thread& worker : workers) worker.join();
    CrashFigures figures;
    // Undoes the split: with 2 jobs, trial 5 is parts[1][2]. Faults thus come in trial order,
    // whichever job finished first.
    for (int trial = 0; trial < options.trials; ++trial)
        add(figures, parts[static_cast<size_t>(trial % jobs)][static_cast<size_t>(trial / jobs)]);
    return figures;
}

void printFigures(std::ostream& out, const CrashFigures& figures) {
    out << "trials run: " << figures.trials << '\n'
        << "writes acknowledged: " << figures.acknowledged << '\n'
        << "kills after a write landed, before its acknowledgement: " << figures.midStep << '\n'
        << "kills after the log had been checkpointed: " << figures.afterCheckpoint << '\n'
        << "values checked: " << figures.checked << '\n'
        << "values lost: " << figures.lost << '\n'
        << "databases set aside: " << figures.setAside << '\n'
        << "databases not opened on their file: " << figures.inMemory << '\n'
        << "writer faults: " << figures.writerFaults << '\n';
    for (const std::string& fault : figures.faults) out << "fault: " << fault << '\n';
}

}  // namespace fizzle::trials
