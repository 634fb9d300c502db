#include "engine/io/Preferences.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <variant>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceSalvage.h"

namespace fz {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;
// Milliseconds a write waits for another program's lock before it is kept for a later retry:
// short enough that the frame it runs in does not stall.
constexpr int kBusyTimeoutMs = 10;

// An existing table named prefs is left as it is, whatever its columns; a mismatch shows up when
// the statements below are prepared.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";
constexpr const char* kSelect = "SELECT kind, ivalue, svalue FROM prefs WHERE key = ?1";
// Replaces the whole row, so a key that changes from integer to string keeps nothing of its old
// value.
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4)";

struct Absent {};
struct Unreadable {};  // a row neither getter can read (a hand-edited file): reads as the default
using Value = std::variant<Absent, Unreadable, std::int64_t, std::string>;

// Damaged makes open() move the file aside and start a new one; Failed leaves the file where it
// is.
enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Appends to the file name without a separator: "preferences.db" and "-wal" give
// "preferences.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

}  // namespace

struct Preferences::Store {
    mutable std::recursive_mutex mutex;  // a transaction holds it across the calls it spans
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::filesystem::path file;  // empty while in memory
    bool memoryOnly = false;     // the open fell back to memory
    // Values whose write failed (disk full, I/O error, a lock): the run still sees them, and
    // each later successful write, or retryUnsaved, saves them.
    std::map<std::string, Value, std::less<>> unsaved;
    // What the open transaction wrote; kept for the run should its commit fail.
    std::map<std::string, Value, std::less<>> pending;
    int transactionDepth = 0;
    bool savingFailed = false;  // the last save attempt failed; logged once until one succeeds
    std::optional<Salvage> salvage;
    // Limits read errors to one log line until the next open().
    mutable bool readErrorLogged = false;

    ~Store() { close(); }

    // Statements go before the connection they belong to. Null pointers are harmless to all three
    // calls, so closing twice or after a half-finished open works. `file` and `unsaved` are left
    // to the caller.
    void close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close_v2(db);
        select = upsert = nullptr;
        db = nullptr;
    }

    // Must run before the connection is used again or closed, since sqlite3_errmsg() describes the
    // latest call. Without a connection, only the code's general text is available.
    Attempt failure(int code) const {
        const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return {isDamage(code) ? Outcome::Damaged : Outcome::Failed, message};
    }

    Attempt exec(const char* sql) {
        int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return code == SQLITE_OK ? Attempt{} : failure(code);
    }

    // The whole check, indexes against their table included: a key index that went bad would
    // otherwise hide stored values behind defaults. A few milliseconds for the game's rows.
    Attempt checkIntegrity() {
        sqlite3_stmt* check = nullptr;
        int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(check);
        Attempt result;
        if (code == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            std::string verdict = text != nullptr ? text : "";
            if (verdict != "ok") result = {Outcome::Damaged, "integrity check: " + verdict};
        } else {
            result = failure(code);
        }
        sqlite3_finalize(check);
        return result;
    }

    // The table and statements; a file whose prefs table is not ours counts as damaged.
    Attempt prepareSchema() {
        if (Attempt made = exec(kCreateTable); made.outcome != Outcome::Ok) return made;
        for (auto [sql, statement] : {std::pair{kSelect, &select}, std::pair{kUpsert, &upsert}}) {
            int code = sqlite3_prepare_v2(db, sql, -1, statement, nullptr);
            if (code != SQLITE_OK) {
                Attempt failed = failure(code);
                // A missing column is reported as plain SQLITE_ERROR, which isDamage() does not
                // count. For these fixed statements it means a foreign table layout, so the
                // outcome is raised to Damaged.
                if (failed.outcome == Outcome::Failed && (code & 0xff) == SQLITE_ERROR)
                    failed.outcome = Outcome::Damaged;
                return failed;
            }
        }
        return {};
    }

    // On failure the connection may remain open, so the caller must close() before it moves or
    // copies the file.
    Attempt openFile(const std::filesystem::path& path) {
        int code =
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return failure(code);
        sqlite3_extended_result_codes(db, 1);
        // If another connection holds a lock, SQLite waits up to 2000 ms before it reports busy.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Until the file proves sound, closing must not checkpoint: that would fold the log
        // into the damaged file and delete it, and the backup would lose it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // SQLite may open a write-protected file read-only and still report success. Caught here,
        // it counts as Failed, so open() copies the values instead of moving the file.
        if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::Failed, "the file is read-only"};
        // The check comes first because the two later steps can write to the file, and a damaged
        // one should be kept as found. The first step that fails ends the sequence.
        for (auto step :
             {&Store::checkIntegrity, &Store::useDurableJournal, &Store::prepareSchema}) {
            Attempt result = (this->*step)();
            if (result.outcome != Outcome::Ok) return result;
        }
        // The file proved sound, so closing may again fold the log into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return {};
    }

    // WAL with a sync on every commit: each set is on disk when it returns, and a kill at any
    // moment leaves a database that opens with every committed value.
    Attempt useDurableJournal() {
        if (Attempt wal = exec("PRAGMA journal_mode=WAL"); wal.outcome != Outcome::Ok) return wal;
        return exec("PRAGMA synchronous=FULL");
    }

    // Replaces whatever was open with an empty database. `unsaved` is not touched, so callers that
    // want a clean start clear it themselves.
    void openMemory() {
        close();
        file.clear();
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK &&
            prepareSchema().outcome == Outcome::Ok)
            return;
        logError("Preferences: no in-memory store either ({}); values last only for this run",
                 db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        close();
    }

    // Keeps what the player has when the file can only be read: a copy in memory for the run.
    // The file is read from a private copy, so that its write-ahead log is read too, which a
    // folder we cannot write would not allow.
    void copyIntoMemory(const std::filesystem::path& path) {
        openMemory();
        if (db == nullptr) return;
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        select = upsert = nullptr;
        std::optional<prefs::FileCopy> copy = prefs::FileCopy::of(path);
        bool copied = copy && copyFrom(copy->file().string(), SQLITE_OPEN_READWRITE);
        // Without a temporary folder: the file alone, as it stands.
        if (!copied) copyFrom(immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (prepareSchema().outcome != Outcome::Ok) openMemory();
    }

    bool copyFrom(const std::string& name, int flags) {
        sqlite3* source = nullptr;
        bool copied = false;
        if (sqlite3_open_v2(name.c_str(), &source, flags, nullptr) == SQLITE_OK) {
            if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", source, "main")) {
                // A page count of -1 copies the entire database in one step.
                copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                // The finish call stands first in the condition so that it runs, and releases the
                // backup, even when the copy failed.
                copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
            }
        }
        // A failed open can still hand back a connection, so it is closed on that path too.
        sqlite3_close_v2(source);
        return copied;
    }

    // Percent-encodes each byte that could be taken for URI syntax: "/a b?.db" becomes
    // "file:/a%20b%3F.db?immutable=1". Unencoded, the "?" in the name would start the query part.
    static std::string immutableUri(const std::filesystem::path& path) {
        std::string uri = "file:";
        for (unsigned char c : path.string()) {
            if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr)
                uri.push_back(static_cast<char>(c));
            else
                uri += fmt::format("%{:02X}", c);
        }
        return uri + "?immutable=1";
    }

    bool open(const std::filesystem::path& path);
    bool openDamaged(const std::filesystem::path& path, const std::string& reason);
    void restore(const prefs::Readout& readout);
    std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);
    Value read(std::string_view key) const;
    bool write(std::string_view key, const Value& value);
    void store(std::string_view key, Value value);
    void saveUnsaved();
    void noteSaveFailure(std::string_view key, int code);
    void begin();
    void commit();
};

// Renames the file to a free name such as "preferences.db.damaged-1700000000", adding "-1", "-2"
// and so on if it is taken. Gives nullopt when that rename fails, with the companion files still
// untouched.
std::optional<std::filesystem::path> Preferences::Store::moveAside(
    const std::filesystem::path& path) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    std::filesystem::path backup = withSuffix(path, ".damaged-" + std::to_string(seconds));
    for (int n = 1; files::exists(backup); ++n)
        backup = withSuffix(path, ".damaged-" + std::to_string(seconds) + "-" + std::to_string(n));
    std::error_code error;
    std::filesystem::rename(path, backup, error);
    if (error) return std::nullopt;
    // The logs go with the file; an empty one holds nothing worth keeping.
    for (std::string_view companion : {"-wal", "-journal"}) {
        std::filesystem::path from = withSuffix(path, companion);
        // For a missing log, file_size() returns the largest value and sets the error, so the size
        // test alone would pass. A log that is kept takes the backup's name plus its suffix, which
        // is where SQLite looks for it.
        if (std::filesystem::file_size(from, error) > 0 && !error)
            std::filesystem::rename(from, withSuffix(backup, companion), error);
        else
            std::filesystem::remove(from, error);
    }
    // The shared-memory index belongs to the moved log; a stale one must not meet the new file.
    std::filesystem::remove(withSuffix(path, "-shm"), error);
    return backup;
}

bool Preferences::Store::open(const std::filesystem::path& path) {
    close();
    unsaved.clear();
    pending.clear();
    salvage.reset();
    memoryOnly = false;
    savingFailed = false;
    readErrorLogged = false;
    if (path.empty() ||
        !files::createDirectories(path.parent_path().empty() ? std::filesystem::path(".")
                                                             : path.parent_path())) {
        logError("Preferences: no folder for \"{}\"; progress is kept in memory for this run",
                 path.string());
        openMemory();
        memoryOnly = true;
        return false;
    }
    Attempt first = openFile(path);
    if (first.outcome == Outcome::Ok) {
        file = path;
        return true;
    }
    close();
    if (first.outcome == Outcome::Damaged && openDamaged(path, first.reason)) return true;
    logError("Preferences: cannot use {} ({}); progress is kept in memory for this run",
             path.string(), first.reason);
    if (files::exists(path))
        copyIntoMemory(path);
    else
        openMemory();
    memoryOnly = true;
    return false;
}

// Reads what it can of the damaged file, moves it aside and starts afresh with that.
bool Preferences::Store::openDamaged(const std::filesystem::path& path, const std::string& reason) {
    prefs::Readout readout = prefs::readDamaged(path);
    std::optional<std::filesystem::path> backup = moveAside(path);
    if (!backup) {
        logError("Preferences: {} is damaged ({}) and could not be moved aside", path.string(),
                 reason);
        return false;
    }
    Attempt fresh = openFile(path);
    if (fresh.outcome != Outcome::Ok) {
        close();
        logError("Preferences: no fresh store beside the damaged {} ({})", path.string(),
                 fresh.reason);
        return false;
    }
    file = path;
    restore(readout);
    Salvage& report = salvage.emplace();
    report.movedTo = *backup;
    for (const prefs::StoredRow& row : readout.rows) report.kept.push_back(row.key);
    report.lost = readout.lost;
    report.lostUnknown = readout.lostUnknown;
    logError("Preferences: {} was damaged ({}); kept {} values{}, moved it to {}", path.string(),
             reason, report.kept.size(),
             report.lostUnknown    ? ", lost some that could not be read"
             : report.lost.empty() ? ""
                                   : fmt::format(", lost {}", report.lost.size()),
             backup->string());
    return true;
}

// The rows read from a damaged file, as they were stored, in one commit.
void Preferences::Store::restore(const prefs::Readout& readout) {
    if (readout.rows.empty()) return;
    begin();
    for (const prefs::StoredRow& row : readout.rows) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, row.kind);
        if (row.number)
            sqlite3_bind_int64(upsert, 3, *row.number);
        else
            sqlite3_bind_null(upsert, 3);
        if (row.text)
            sqlite3_bind_text(upsert, 4, row.text->data(), static_cast<int>(row.text->size()),
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(upsert, 4);
        if (sqlite3_step(upsert) == SQLITE_DONE) {
            pending.erase(row.key);
        } else {
            logError("Preferences: could not keep \"{}\" from the damaged file", row.key);
        }
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
    }
    commit();
}

Value Preferences::Store::read(std::string_view key) const {
    if (auto it = unsaved.find(key); it != unsaved.end()) return it->second;
    if (select == nullptr) return Absent{};
    sqlite3_reset(select);
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(select);
    Value value = Absent{};
    if (code == SQLITE_ROW) {
        value = Unreadable{};
        int kind = sqlite3_column_int(select, 0);
        if (kind == kKindInt && sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
            value = std::int64_t{sqlite3_column_int64(select, 1)};
        } else if (kind == kKindString && sqlite3_column_type(select, 2) == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            size_t size = static_cast<size_t>(sqlite3_column_bytes(select, 2));
            value = std::string(text != nullptr ? text : "", text != nullptr ? size : 0);
        }
    } else if (code != SQLITE_DONE && !readErrorLogged) {
        readErrorLogged = true;
        logError("Preferences: read failed: {}", sqlite3_errmsg(db));
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return value;
}

bool Preferences::Store::write(std::string_view key, const Value& value) {
    if (upsert == nullptr) return false;
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int(upsert, 2, kKindInt);
        sqlite3_bind_int64(upsert, 3, *number);
        sqlite3_bind_null(upsert, 4);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, kKindString);
        sqlite3_bind_null(upsert, 3);
        sqlite3_bind_text(upsert, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int code = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (code == SQLITE_DONE) return true;
    noteSaveFailure(key, code);
    return false;
}

// Logged once for a run of failures; the game tells the player through hasUnsaved().
void Preferences::Store::noteSaveFailure(std::string_view key, int code) {
    if (savingFailed) return;
    savingFailed = true;
    logError(
        "Preferences: could not save \"{}\": {}; it is kept for this run and saved again "
        "when it can be",
        key, sqlite3_errstr(code));
}

void Preferences::Store::store(std::string_view key, Value value) {
    if (!write(key, value)) {
        unsaved.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    // The newer value is on disk now: the queued older one must never be written over it.
    if (auto it = unsaved.find(key); it != unsaved.end()) unsaved.erase(it);
    if (transactionDepth > 0) {
        pending.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    saveUnsaved();
}

void Preferences::Store::saveUnsaved() {
    if (unsaved.empty()) {
        savingFailed = false;
        return;
    }
    for (auto it = unsaved.begin(); it != unsaved.end();)
        it = write(it->first, it->second) ? unsaved.erase(it) : std::next(it);
    if (unsaved.empty()) {
        if (savingFailed) logInfo("Preferences: everything kept for later is saved now");
        savingFailed = false;
    }
}

void Preferences::Store::begin() {
    if (transactionDepth++ > 0 || db == nullptr) return;
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) noteSaveFailure("(a transaction)", code);
}

void Preferences::Store::commit() {
    if (transactionDepth == 0 || --transactionDepth > 0 || db == nullptr) return;
    bool committed = sqlite3_get_autocommit(db) == 0 &&
                     sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!committed) {
        noteSaveFailure("(a transaction)", sqlite3_extended_errcode(db));
        if (sqlite3_get_autocommit(db) == 0)
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Rolled back: what it wrote is kept for the run and saved again later.
        for (auto& [key, value] : pending) unsaved.insert_or_assign(key, std::move(value));
    }
    pending.clear();
    saveUnsaved();
}

Preferences::Transaction::Transaction(Preferences& store) : store_(store) {
    store_.store_->mutex.lock();
    store_.store_->begin();
}

Preferences::Transaction::~Transaction() {
    store_.store_->commit();
    store_.store_->mutex.unlock();
}

Preferences::Preferences() : store_(std::make_unique<Store>()) {
    store_->openMemory();
}

// A constructor cannot return open()'s result; isPersistent() tells whether the file is in use.
Preferences::Preferences(const std::filesystem::path& file) : store_(std::make_unique<Store>()) {
    store_->open(file);
}

// Defined here because unique_ptr needs the complete Store type to delete it.
Preferences::~Preferences() = default;

// Starts in memory and moves to a file only through openGlobal(), so values set before that are
// not carried over.
Preferences& Preferences::global() {
    // Never destroyed: it serves until the very end of the process.
    static Preferences* instance = new Preferences();
    return *instance;
}

bool Preferences::openGlobal(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) {
        logError("Preferences: no data folder; progress is kept in memory for this run");
        global().openInMemory();
        global().store_->memoryOnly = true;
        return false;
    }
    return global().open(dataDir / "preferences.db");
}

// Drops the values held in memory; those already saved in a file stay there.
void Preferences::resetGlobal() {
    global().openInMemory();
}

void Preferences::closeGlobal() {
    global().retryUnsaved();
    // Closing the last connection checkpoints the log into the file and removes it.
    global().openInMemory();
}

bool Preferences::open(const std::filesystem::path& file) {
    std::lock_guard lock(store_->mutex);
    return store_->open(file);
}

void Preferences::openInMemory() {
    std::lock_guard lock(store_->mutex);
    store_->unsaved.clear();
    store_->pending.clear();
    store_->salvage.reset();
    store_->memoryOnly = false;
    store_->savingFailed = false;
    store_->openMemory();
}

bool Preferences::isPersistent() const {
    std::lock_guard lock(store_->mutex);
    return !store_->file.empty();
}

// Refers to the store's own path, so the next open changes what the caller sees. Empty while in
// memory.
const std::filesystem::path& Preferences::file() const {
    std::lock_guard lock(store_->mutex);
    return store_->file;
}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    std::int64_t value = getInt64(key, std::int64_t{INT_MIN} - 1);
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
}

void Preferences::setInt(std::string_view key, int value) {
    setInt64(key, value);
}

std::int64_t Preferences::getInt64(std::string_view key, std::int64_t defaultValue) const {
    std::lock_guard lock(store_->mutex);
    Value value = store_->read(key);
    const std::int64_t* number = std::get_if<std::int64_t>(&value);
    return number != nullptr ? *number : defaultValue;
}

void Preferences::setInt64(std::string_view key, std::int64_t value) {
    std::lock_guard lock(store_->mutex);
    store_->store(key, value);
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(store_->mutex);
    Value value = store_->read(key);
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::string(defaultValue);
}

void Preferences::setString(std::string_view key, std::string_view value) {
    std::lock_guard lock(store_->mutex);
    store_->store(key, std::string(value));
}

// True for a value of either kind, for one still waiting to be saved, and for a row that both
// getters would answer with the default.
bool Preferences::hasKey(std::string_view key) const {
    std::lock_guard lock(store_->mutex);
    return !std::holds_alternative<Absent>(store_->read(key));
}

bool Preferences::hasUnsaved() const {
    std::lock_guard lock(store_->mutex);
    return !store_->unsaved.empty();
}

void Preferences::retryUnsaved() {
    std::lock_guard lock(store_->mutex);
    if (store_->transactionDepth == 0) store_->saveUnsaved();
}

bool Preferences::isMemoryOnly() const {
    std::lock_guard lock(store_->mutex);
    return store_->memoryOnly;
}

std::optional<Preferences::Salvage> Preferences::takeSalvage() {
    std::lock_guard lock(store_->mutex);
    return std::exchange(store_->salvage, std::nullopt);
}

}  // namespace fz
