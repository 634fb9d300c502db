#include "tools/trials/store/StoreTrials.h"

#include <fmt/format.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/io/Preferences.h"
#include "tools/trials/crash/ProgressStorm.h"

namespace fizzle::trials {

namespace {

namespace fs = std::filesystem;
constexpr const char* kDatabase = "preferences.db";
constexpr int kStormSteps = 200;
constexpr uid_t kNobody = 65534;

// ---- Bit rot -------------------------------------------------------------------------------

// Writes `steps` of the storm of `seed` into the store in `dir`, closed whole afterwards.
ProgressStorm writeProgress(const fs::path& dir, uint64_t seed, int steps) {
    ProgressStorm storm(seed);
    fz::Preferences::openGlobal(dir);
    for (int i = 0; i < steps; ++i) writeStep(storm.next());
    fz::Preferences::closeGlobal();
    return storm;
}

// One row's value read straight from a database file, when its type is the one the game reads.
std::optional<StoredValue> rowValue(sqlite3_stmt* row, int kindColumn) {
    int kind = sqlite3_column_int(row, kindColumn);
    if (kind == 0 && sqlite3_column_type(row, kindColumn + 1) == SQLITE_INTEGER) {
        sqlite3_int64 number = sqlite3_column_int64(row, kindColumn + 1);
        if (number >= INT_MIN && number <= INT_MAX) return StoredValue(static_cast<int>(number));
    }
    if (kind == 1 && sqlite3_column_type(row, kindColumn + 2) == SQLITE_TEXT) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, kindColumn + 2));
        return StoredValue(std::string(text, sqlite3_column_bytes(row, kindColumn + 2)));
    }
    return std::nullopt;
}

// What SQLite can still read of a damaged file, by every plain means: a scan of the table from
// either end, and each known key's lookup. Read from a copy, so nothing changes the file.
// A row is named by its key as stored, or as the key index gives it in a lookup.
std::map<std::string, StoredValue> readableRows(const fs::path& file, const Progress& keys,
                                                const fs::path& scratch) {
    fs::create_directories(scratch);
    fs::path copy = scratch / kDatabase;
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    std::map<std::string, StoredValue> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        auto run = [&](const char* sql, const std::string* key) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
                sqlite3_finalize(statement);
                return;
            }
            if (key) sqlite3_bind_text(statement, 1, key->c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                auto name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                std::optional<StoredValue> value = rowValue(statement, 1);
                if (name && value) rows.emplace(name, *value);
            }
            sqlite3_finalize(statement);
        };
        run("SELECT key, kind, ivalue, svalue FROM prefs NOT INDEXED", nullptr);
        run("SELECT key, kind, ivalue, svalue FROM prefs NOT INDEXED ORDER BY rowid DESC", nullptr);
        for (const auto& [key, value] : keys)
            run("SELECT key, kind, ivalue, svalue FROM prefs WHERE key = ?1", &key);
    }
    sqlite3_close_v2(db);
    fs::remove_all(scratch);
    return rows;
}

void flipRandomByte(const fs::path& file, std::mt19937_64& random) {
    uintmax_t size = fs::file_size(file);
    std::uniform_int_distribution<uintmax_t> at(0, size - 1);
    std::uniform_int_distribution<int> bit(0, 7);
    uintmax_t offset = at(random);
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekg(static_cast<std::streamoff>(offset));
    char byte = 0;
    stream.get(byte);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.put(static_cast<char>(byte ^ (1 << bit(random))));
}

void bitRotRound(int round, uint64_t seed, const fs::path& dir, BitRotFigures& figures) {
    std::mt19937_64 random(seed * 1'000'003 + static_cast<uint64_t>(round));
    fs::create_directories(dir);
    ProgressStorm storm = writeProgress(dir, random(), kStormSteps);
    fs::path file = dir / kDatabase;
    flipRandomByte(file, random);
    std::map<std::string, StoredValue> readable =
        readableRows(file, storm.progress(), dir / "scratch");

    fz::Preferences prefs(file);
    if (prefs.takeSalvage()) ++figures.damageFound;
    for (const auto& [key, value] : readable) {
        // A row whose key the flip changed holds no key the game reads: it is not progress.
        if (!storm.progress().count(key)) continue;
        ++figures.readable;
        if (valueIn(storm.progress(), key) != value) ++figures.changedByRot;
        std::optional<StoredValue> kept = readStored(prefs, key);
        if (kept == value) {
            ++figures.kept;
        } else {
            figures.faults.push_back(
                fmt::format("round {}: {} read {} from the damaged file, "
                            "the store holds {}",
                            round, key, describe(value), describe(kept)));
        }
    }
}

// ---- Full disk and read-only folder --------------------------------------------------------

// Every value of `progress` as a second connection reads it from the file now.
std::optional<std::string> fileDiffers(const fs::path& file, const Progress& progress) {
    fz::Preferences reader(file);
    for (const auto& [key, value] : progress) {
        std::optional<StoredValue> stored = readStored(reader, key);
        if (stored != value)
            return fmt::format("{} should be {} on disk, is {}", key, describe(value),
                               describe(stored));
    }
    return std::nullopt;
}

// The file may grow by `bytes` more from now on; 0 lifts the limit.
void limitGrowth(const fs::path& file, uintmax_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    std::error_code error;
    uintmax_t size = 0;
    for (const char* suffix : {"", "-wal"}) {
        uintmax_t part = fs::file_size(fs::path(file.string() + suffix), error);
        if (!error) size = std::max(size, part);
    }
    limit.rlim_cur = bytes == 0 ? limit.rlim_max : static_cast<rlim_t>(size + bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `body` in a forked child that reports one line back; "" when it gave none.
template <class Body>
std::string inChild(Body body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "fault: no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string line = body() + "\n";
        ssize_t ignored = ::write(pipeFds[1], line.data(), line.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string line;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) line.append(buffer, got);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "fault: the writer died";
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// A writer whose disk fills and frees again and again: "WRITES KEPT TOLD", or "fault: ...".
std::string diskWriter(const fs::path& dir, uint64_t seed) {
    ::signal(SIGXFSZ, SIG_IGN);
    std::mt19937_64 random(seed);
    ProgressStorm storm(random());
    fs::path file = dir / kDatabase;
    if (!fz::Preferences::openGlobal(dir)) return "fault: the store did not open its file";
    fz::Preferences& store = fz::Preferences::global();
    long kept = 0, told = 0;
    for (int step = 0; step < kStormSteps; ++step) {
        if (step % 10 == 0) limitGrowth(file, random() % 2 == 0 ? 0 : 1 + random() % 4096);
        writeStep(storm.next());
        if (store.hasUnsaved()) {
            ++kept;
            continue;
        }
        ++told;
        if (std::optional<std::string> wrong = fileDiffers(file, storm.progress()))
            return fmt::format("fault: after write {} all was said saved, but {}", step, *wrong);
    }
    limitGrowth(file, 0);
    store.retryUnsaved();
    if (store.hasUnsaved()) return "fault: with room again something stayed unsaved";
    fz::Preferences::closeGlobal();
    if (std::optional<std::string> wrong = fileDiffers(file, storm.progress()))
        return "fault: at the end " + *wrong;
    return fmt::format("{} {} {}", kStormSteps, kept, told);
}

// A writer on a folder it cannot write: the store must say its progress ends with the run.
std::string readOnlyWriter(const fs::path& dir, uint64_t seed) {
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        return "fault: could not leave root";
    ProgressStorm storm(seed);
    for (int i = 0; i < kStormSteps; ++i) storm.next();  // on from where the folder's copy stopped
    fz::Preferences::openGlobal(dir);
    fz::Preferences& store = fz::Preferences::global();
    if (!store.isMemoryOnly()) return "fault: a read-only folder was not said to be in memory";
    for (int step = 0; step < 50; ++step) writeStep(storm.next());
    return "50 0 0";
}

void setFolderWritable(const fs::path& dir, bool writable) {
    uid_t owner = ::geteuid() == 0 && !writable ? kNobody : ::geteuid();
    for (const auto& entry : fs::directory_iterator(dir)) {
        ::chown(entry.path().c_str(), owner, owner);
        ::chmod(entry.path().c_str(), writable ? 0644 : 0444);
    }
    ::chown(dir.c_str(), owner, owner);
    ::chmod(dir.c_str(), writable ? 0755 : 0555);
}

void addResult(const std::string& line, int round, DiskFigures& figures) {
    if (line.rfind("fault", 0) == 0 || line.empty()) {
        figures.faults.push_back(fmt::format("round {}: {}", round, line));
        return;
    }
    std::istringstream numbers(line);
    long writes = 0, kept = 0, told = 0;
    numbers >> writes >> kept >> told;
    figures.writes += writes;
    figures.writesKeptForLater += kept;
    figures.toldChecks += told;
}

void diskRound(int round, uint64_t seed, const fs::path& dir, DiskFigures& figures) {
    fs::create_directories(dir);
    uint64_t roundSeed = seed * 7'919 + static_cast<uint64_t>(round);
    if (round % 4 != 3) {
        ++figures.diskRounds;
        addResult(inChild([&] { return diskWriter(dir, roundSeed); }), round, figures);
        return;
    }
    ++figures.readOnlyRounds;
    ProgressStorm before = writeProgress(dir, roundSeed, kStormSteps);
    setFolderWritable(dir, false);
    addResult(inChild([&] { return readOnlyWriter(dir, roundSeed); }), round, figures);
    setFolderWritable(dir, true);
    if (std::optional<std::string> wrong = fileDiffers(dir / kDatabase, before.progress()))
        figures.faults.push_back(fmt::format("round {}: after a read-only run, {}", round, *wrong));
}

}  // namespace

BitRotFigures runBitRot(int rounds, uint64_t seed, const fs::path& workDir) {
    BitRotFigures figures;
    for (int round = 0; round < rounds; ++round) {
        fs::path dir = workDir / fmt::format("rot-{}", round);
        bitRotRound(round, seed, dir, figures);
        ++figures.rounds;
        fs::remove_all(dir);
    }
    return figures;
}

DiskFigures runDiskTrial(int rounds, uint64_t seed, const fs::path& workDir) {
    DiskFigures figures;
    for (int round = 0; round < rounds; ++round) {
        fs::path dir = workDir / fmt::format("disk-{}", round);
        diskRound(round, seed, dir, figures);
        fs::remove_all(dir);
    }
    return figures;
}

void printFigures(std::ostream& out, const BitRotFigures& figures) {
    out << "rounds: " << figures.rounds << "\n"
        << "damage found at open: " << figures.damageFound << "\n"
        << "rows SQLite could still read: " << figures.readable << "\n"
        << "of those kept: " << figures.kept << "\n"
        << "values the flip itself changed: " << figures.changedByRot << "\n"
        << "readable rows lost: " << figures.faults.size() << "\n";
    for (const std::string& fault : figures.faults) out << "  " << fault << "\n";
    out << "result: " << (figures.clean() ? "pass" : "FAIL") << "\n";
}

void printFigures(std::ostream& out, const DiskFigures& figures) {
    out << "full-disk rounds: " << figures.diskRounds << "\n"
        << "read-only rounds: " << figures.readOnlyRounds << "\n"
        << "writes: " << figures.writes << "\n"
        << "writes kept for later while the disk was full: " << figures.writesKeptForLater << "\n"
        << "moments said saved, checked on disk: " << figures.toldChecks << "\n"
        << "faults: " << figures.faults.size() << "\n";
    for (const std::string& fault : figures.faults) out << "  " << fault << "\n";
    out << "result: " << (figures.clean() ? "pass" : "FAIL") << "\n";
}

}  // namespace fizzle::trials
