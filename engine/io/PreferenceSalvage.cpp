#include "engine/io/PreferenceSalvage.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "engine/io/Log.h"

namespace fz::prefs {

namespace {

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Runs a row query to its end or to the first error; true when it reached the end.
template <class OnRow>
bool eachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

std::string textAt(sqlite3_stmt* statement, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    auto size = static_cast<size_t>(sqlite3_column_bytes(statement, column));
    return text != nullptr ? std::string(text, size) : std::string();
}

StoredRow rowAt(sqlite3_stmt* statement) {
    StoredRow row{textAt(statement, 0), sqlite3_column_int(statement, 1), {}, {}};
    if (sqlite3_column_type(statement, 2) == SQLITE_INTEGER)
        row.number = sqlite3_column_int64(statement, 2);
    if (sqlite3_column_type(statement, 3) == SQLITE_TEXT) row.text = textAt(statement, 3);
    return row;
}

// The row of one key, found through the key index; true when it was read.
template <class OnRow>
bool lookUp(sqlite3* db, const std::string& key, OnRow onRow) {
    sqlite3_stmt* statement = nullptr;
    constexpr const char* kRow = "SELECT key, kind, ivalue, svalue FROM prefs WHERE key = ?1";
    bool found = sqlite3_prepare_v2(db, kRow, -1, &statement, nullptr) == SQLITE_OK &&
                 sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(statement) == SQLITE_ROW;
    if (found) onRow(statement);
    sqlite3_finalize(statement);
    return found;
}

}  // namespace

FileCopy::FileCopy(std::filesystem::path folder, std::filesystem::path file)
    : folder_(std::move(folder)), file_(std::move(file)) {}

FileCopy::FileCopy(FileCopy&& other) noexcept
    : folder_(std::exchange(other.folder_, {})), file_(std::exchange(other.file_, {})) {}

FileCopy::~FileCopy() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::optional<FileCopy> FileCopy::of(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return std::nullopt;
    std::string pattern = (temp / "fizzle-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        logError("Preferences: no temporary folder to read {} in", file.string());
        return std::nullopt;
    }
    FileCopy copy(pattern, std::filesystem::path(pattern) / file.filename());
    // The shared-memory index is not copied: it is rebuilt from the log.
    for (const char* suffix : {"", "-wal"}) {
        std::filesystem::path from = withSuffix(file, suffix);
        if (*suffix != '\0' && !std::filesystem::exists(from, error)) continue;
        std::filesystem::copy_file(from, withSuffix(copy.file_, suffix), error);
        if (error) {
            logError("Preferences: could not copy {} to read it ({})", from.string(),
                     error.message());
            return std::nullopt;
        }
    }
    return copy;
}

Readout readDamaged(const std::filesystem::path& file) {
    Readout readout;
    std::optional<FileCopy> copy = FileCopy::of(file);
    sqlite3* db = nullptr;
    if (!copy ||
        sqlite3_open_v2(copy->file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        readout.lostUnknown = true;
        return readout;
    }
    constexpr const char* kForward = "SELECT key, kind, ivalue, svalue FROM prefs NOT INDEXED";
    constexpr const char* kBackward =
        "SELECT key, kind, ivalue, svalue FROM prefs NOT INDEXED ORDER BY rowid DESC";
    std::set<std::string> seen;
    auto keep = [&](sqlite3_stmt* statement) {
        StoredRow row = rowAt(statement);
        if (seen.insert(row.key).second) readout.rows.push_back(std::move(row));
    };
    bool whole = eachRow(db, kForward, keep);
    // A damaged page stopped the scan: what lies past it may be reached from the other end.
    if (!whole) eachRow(db, kBackward, keep);
    // Every key the index holds that the scans did not find by that name: a row whose key the
    // damage changed, or one beyond a damaged page, is still reached by the key's own lookup.
    constexpr const char* kKeys =
        "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key";
    std::vector<std::string> unread;
    bool keysWhole = eachRow(db, kKeys, [&](sqlite3_stmt* statement) {
        std::string key = textAt(statement, 0);
        if (!seen.count(key)) unread.push_back(std::move(key));
    });
    for (std::string& key : unread) {
        auto keepAsIndexed = [&](sqlite3_stmt* statement) {
            StoredRow row = rowAt(statement);
            row.key = key;
            if (seen.insert(row.key).second) readout.rows.push_back(std::move(row));
        };
        if (!lookUp(db, key, keepAsIndexed)) readout.lost.push_back(std::move(key));
    }
    readout.lostUnknown = !whole && !keysWhole;
    sqlite3_close_v2(db);
    return readout;
}

}  // namespace fz::prefs
