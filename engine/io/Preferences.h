#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace fz {

// A persistent key-value store of 32-bit integers and strings, over SQLite. Every set is
// committed (synced to disk) before it returns, so a crash or kill loses nothing already set.
// A damaged database file is moved aside ("preferences.db.damaged-<unix time>") and a fresh
// store starts; a file that cannot be opened at all leaves the store in memory for the run.
// Reading a key stored with the other type gives the default. Thread-safe.
class Preferences {
public:
    Preferences();  // an empty in-memory store
    explicit Preferences(const std::filesystem::path& file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The game's store: in memory until openGlobal() is called.
    static Preferences& global();
    // Opens dataDir/"preferences.db" (creating dataDir). False when it fell back to memory.
    static bool openGlobal(const std::filesystem::path& dataDir);
    // Makes the global store a fresh, empty in-memory one (tests).
    static void resetGlobal();
    // A clean exit: the file is closed whole, with no write-ahead log or shared-memory file
    // left beside it, so copying the database alone keeps every value. Values set later stay
    // in memory.
    static void closeGlobal();

    // Reopens this store on `file`. False when it fell back to an in-memory store.
    bool open(const std::filesystem::path& file);
    void openInMemory();
    bool isPersistent() const;
    const std::filesystem::path& file() const;  // empty when in memory

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

}  // namespace fz
