#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fz {

// A persistent key-value store of integers and strings, over SQLite. Every set is committed
// (synced to disk) before it returns, so a crash or kill loses nothing already set.
//
// A damaged database file is moved aside ("preferences.db.damaged-<unix time>") and a fresh
// store starts with every row that could still be read from it (see Salvage). A file that can
// only be read is copied into memory, its write-ahead log included; one that cannot be opened
// at all leaves an empty store in memory. A set that fails (a full disk, a read-only folder, a
// file locked by another program) keeps its value for the run and is saved again at the next
// set or retryUnsaved(): a write never waits long for a lock. Reading a key stored with the
// other type gives the default. Thread-safe.
class Preferences {
public:
    // What a damaged file gave when it was set aside. Kept and lost name keys; a lost key is one
    // the file's key index still held but whose value could not be read.
    struct Salvage {
        std::filesystem::path movedTo;
        std::vector<std::string> kept;
        std::vector<std::string> lost;
        bool lostUnknown = false;  // values were lost whose keys could not be read either
    };

    // Changes made while one lives (on any thread of this process) are committed together when
    // the outermost one ends, so a read-modify-write or a run of related sets lands whole or
    // not at all; a failed commit keeps the changes for the run, as a failed set does.
    class Transaction {
    public:
        explicit Transaction(Preferences& store = global());
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Preferences& store_;
    };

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
    // A clean exit: what waits to be saved is tried once more, and the file is closed whole,
    // with no write-ahead log or shared-memory file left beside it, so copying the database
    // alone keeps every value. Values set later stay in memory.
    static void closeGlobal();

    // Reopens this store on `file`. False when it fell back to an in-memory store.
    bool open(const std::filesystem::path& file);
    void openInMemory();
    bool isPersistent() const;
    const std::filesystem::path& file() const;  // empty when in memory

    int getInt(std::string_view key, int defaultValue) const;
    void setInt(std::string_view key, int value);
    // The same integers, 64 bits wide; a 32-bit value stored earlier reads as itself.
    std::int64_t getInt64(std::string_view key, std::int64_t defaultValue) const;
    void setInt64(std::string_view key, std::int64_t value);
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    // Values set that have not reached the file yet (a failed save, or a store in memory).
    bool hasUnsaved() const;
    // Tries to save them now; quick when there are none.
    void retryUnsaved();
    // Whether the last open fell back to memory: nothing set in this run outlives it.
    bool isMemoryOnly() const;
    // What the last open of a damaged file kept and lost, given once; nullopt otherwise.
    std::optional<Salvage> takeSalvage();

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

}  // namespace fz
