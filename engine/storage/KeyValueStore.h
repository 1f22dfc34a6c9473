#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's save: a flat table from text keys to one value each (a 32-bit int, a 32-bit
// float or a text), kept in SQLite. Every set is written through as its own committed
// transaction, so there is no save step and nothing to lose when the process dies. A change
// that spans several keys (gold and the count it pays for, say) goes inside RunInTransaction:
// it is then saved whole or not at all, whenever the process dies.
//
// Nothing here throws. A save file that cannot be used is left untouched and the store
// moves to a fresh file beside it (or, failing that, to memory), so a damaged save never
// stops the game; every such step and every failed write is logged.
//
// Main thread only.
class KeyValueStore {
public:
    // How long a commit waits for the disk.
    enum class Sync {
        Normal,  // a commit survives a killed process; a power cut may lose the last few
        Full,    // a commit also survives a power cut: each one waits for the disk
    };
    // Full. bench/storage_bench measured a set at about 0.15-0.25 ms with Full against
    // 0.015-0.03 ms with Normal: a tenth of a millisecond or two, on a player action rather
    // than every frame, is a small price for a save that also survives a power cut.
    static constexpr Sync kDefaultSync = Sync::Full;

    // Opens (or creates, with its parent folders) the save file at `path`, checking it at
    // once. Never fails. When `path` exists but is unusable (not a database, damaged,
    // unreadable, read-only, a prefs table that is not a save's) it is left byte for byte as it
    // was, with no -wal or -shm file beside it, and the store uses
    // "<stem>.recovered-YYYYMMDD-HHMMSS<ext>" beside it; later starts go back to the newest
    // usable such file, so progress made since the recovery is kept. When no file can be
    // used the store is in memory. Each of these steps is logged with the file's name.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::filesystem::path& path,
                                                   Sync sync = kDefaultSync);
    // A private store that lives as long as the object; for tests and as the last fallback.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key that is absent, or holds a value of another kind, yields the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // The kind of value `key` holds, or nothing when it is absent.
    enum class ValueType { Int, Float, String };
    std::optional<ValueType> TypeOf(std::string_view key) const;

    // Each set replaces the key's value and kind. Returns false (after logging) when the
    // value could not be written; inside RunInTransaction true means staged, not committed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // Runs `body` so that all sets inside it commit together or not at all. The whole
    // transaction is rolled back when the body throws (the exception is logged and does not
    // leave this call), when a set inside fails, or when CancelTransaction() was called.
    // A call inside another joins the outer transaction: its failure dooms the outer one.
    // Returns true when the outermost transaction committed (inside a nested call: when
    // nothing has doomed the transaction so far).
    bool RunInTransaction(const std::function<void()>& body);
    // Inside RunInTransaction: roll everything back when the outermost call ends.
    void CancelTransaction();
    bool InTransaction() const { return transactionDepth_ > 0; }

    // Called after every commit that reached the file: a set outside a transaction, or the
    // outermost RunInTransaction. It lets a crash test stop the process exactly between two
    // commits of a flow (nothing else should need it). Empty: none.
    void SetCommitObserver(std::function<void()> observer) { commitObserver_ = std::move(observer); }

    // The file in use, which after a recovery is not the one asked for; empty in memory.
    const std::filesystem::path& FilePath() const { return filePath_; }
    bool IsInMemory() const { return filePath_.empty(); }

private:
    KeyValueStore() = default;

    static std::unique_ptr<KeyValueStore> TryOpen(const std::filesystem::path& path, Sync sync,
                                                  std::string& error);
    static std::unique_ptr<KeyValueStore> OpenRecovery(const std::filesystem::path& original, Sync sync);
    bool Prepare(std::string& error);

    // Steps get_ for `key`; true when a row of kind `type` is current. The caller resets get_.
    bool FindValue(std::string_view key, int type) const;
    bool FinishWrite(std::string_view key);
    bool Exec(sqlite3_stmt* statement, std::string_view what);

    sqlite3* db_ = nullptr;
    // Prepared once; every call reuses them.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    std::filesystem::path filePath_;
    int transactionDepth_ = 0;
    bool transactionDoomed_ = false;
    std::function<void()> commitObserver_;
};

}  // namespace engine
