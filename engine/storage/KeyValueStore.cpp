#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The kind of each value, kept in the `type` column. Part of the save format: never renumber.
enum ValueType : int { kInt = 1, kFloat = 2, kText = 3 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGet = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kHas = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// A second instance of the game on the same save holds the write lock only for a moment;
// waiting longer would freeze the main thread.
constexpr int kBusyTimeoutMs = 250;

// Resets a statement when the scope ends, so an early return cannot leave it mid-step
// (which would keep a read transaction open).
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Built by appending: `"\"" + text` trips a false -Wrestrict in GCC 12.
std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}
std::string Quoted(const std::filesystem::path& path) {
    return Quoted(std::string_view(path.native()));
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The key outlives the step, so SQLite need not copy it.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs one statement that yields at most one text row; returns false with `error` set on failure.
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            result.clear();
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

bool ExecSql(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// True when the file has no prefs table yet (a new or empty database) or one with the columns
// kCreateTable makes, keyed by `key`: the statements of Prepare work on it as they do on ours.
bool HasOwnSchema(sqlite3* db, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &statement, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    std::string columns;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(statement, 0);
        if (!columns.empty()) columns += ", ";
        columns += name ? reinterpret_cast<const char*>(name) : "";
        if (sqlite3_column_int(statement, 1) != 0) columns += " (key)";
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return false;
    if (columns.empty() || columns == "key (key), type, value") return true;
    error = "its prefs table is not a save's (columns " + columns + ")";
    return false;
}

std::string FileTimestamp() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// "save.db" -> "save.recovered-" (the part every recovery name of that save starts with).
std::string RecoveryPrefix(const std::filesystem::path& original) {
    return original.stem().string() + ".recovered-";
}

// Recovery files made earlier for `original`, the one saved to most recently first, so the
// player keeps the progress made since the first recovery.
std::vector<std::filesystem::path> ExistingRecoveries(const std::filesystem::path& original) {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code ec;
    std::filesystem::path folder = original.parent_path().empty() ? "." : original.parent_path();
    const std::string prefix = RecoveryPrefix(original);
    const std::string extension = original.extension().string();
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) ||
            !name.ends_with(extension) || !it->is_regular_file(ec))
            continue;
        auto written = it->last_write_time(ec);
        if (ec) continue;
        found.emplace_back(written, it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> paths;
    for (auto& entry : found) paths.push_back(std::move(entry.second));
    return paths;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    std::string error;
    if (sqlite3_open_v2(":memory:", &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        !ExecSql(store->db_, kCreateTable, error) || !store->Prepare(error)) {
        if (error.empty() && store->db_) error = sqlite3_errmsg(store->db_);
        // Only out of memory gets here; every call then answers defaults and logs failed writes.
        Log::Error("storage: cannot create an in-memory store: " + error);
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::filesystem::path& path, Sync sync) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    if (!existed && path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    std::string error;
    if (auto store = TryOpen(path, sync, error)) {
        Log::Info("storage: saving to " + Quoted(path));
        return store;
    }
    if (existed) {
        Log::Error("storage: cannot use save file " + Quoted(path) + " (" + error +
                   "); it is left as it is and the game saves to a file beside it");
        if (auto store = OpenRecovery(path, sync)) return store;
        Log::Error("storage: no usable save file beside " + Quoted(path) +
                   "; progress is kept in memory only and is lost when the game exits");
    } else {
        Log::Error("storage: cannot create save file " + Quoted(path) + " (" + error +
                   "); progress is kept in memory only and is lost when the game exits");
    }
    return OpenInMemory();
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenRecovery(const std::filesystem::path& original, Sync sync) {
    std::string error;
    for (const auto& candidate : ExistingRecoveries(original)) {
        if (auto store = TryOpen(candidate, sync, error)) {
            Log::Warning("storage: saving to the recovery file " + Quoted(candidate) + " in place of " +
                         Quoted(original));
            return store;
        }
        Log::Warning("storage: recovery file " + Quoted(candidate) + " is unusable too (" + error + ")");
    }
    // A fresh name; numbered when an unusable file of the same second is already there.
    const std::string base = RecoveryPrefix(original) + FileTimestamp();
    const std::string extension = original.extension().string();
    std::error_code ec;
    for (int attempt = 1; attempt <= 9; ++attempt) {
        std::string name = base + (attempt > 1 ? "-" + std::to_string(attempt) : "") + extension;
        std::filesystem::path candidate = original.parent_path() / name;
        const bool taken = std::filesystem::exists(candidate, ec);
        if (ec) {
            Log::Error("storage: cannot create recovery file " + Quoted(candidate) + " (" + ec.message() +
                       ")");
            return nullptr;
        }
        if (taken) continue;
        if (auto store = TryOpen(candidate, sync, error)) {
            Log::Warning("storage: saving to the new file " + Quoted(candidate) + " in place of " +
                         Quoted(original));
            return store;
        }
        Log::Error("storage: cannot create recovery file " + Quoted(candidate) + " (" + error + ")");
        return nullptr;
    }
    return nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::TryOpen(const std::filesystem::path& path, Sync sync,
                                                      std::string& error) {
    // Reading a file that is in WAL mode creates its -wal and -shm files. When the file is
    // refused, the ones this call made go again once the handle is closed (the guard is
    // destroyed after `store`), so a refused save is left with nothing beside it.
    struct SidecarGuard {
        std::vector<std::filesystem::path> made;
        bool keep = false;
        ~SidecarGuard() {
            // Nothing was written through a refused handle, so a -wal that is not empty is
            // another process's (one that opened the file meanwhile): leave it alone then.
            std::error_code ec;
            if (keep) return;
            for (const auto& file : made)
                if (file.native().ends_with("-shm") || std::filesystem::file_size(file, ec) == 0)
                    std::filesystem::remove(file, ec);
        }
    } sidecars;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path file = path;
        file += suffix;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec) && !ec) sidecars.made.push_back(std::move(file));
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore());
    sqlite3*& db = store->db_;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        return nullptr;  // the destructor closes the half-open handle
    }
    sqlite3_extended_result_codes(db, 1);
    // Until the file is known to be good, closing must not write into it: a failed check
    // must leave a damaged save byte for byte as it was.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // A file we may not write to opens read-only; a save that cannot be saved is no use.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    // Checked before anything writes (switching to WAL rewrites the header). A save holds a
    // few hundred small rows, so the check costs well under a millisecond.
    std::string check;
    if (!QueryText(db, "PRAGMA quick_check", check, error)) return nullptr;
    if (check != "ok") {
        error = "damaged database: " + check;
        return nullptr;
    }
    // Also before anything writes: a file whose prefs table is another program's is not ours
    // to convert.
    if (!HasOwnSchema(db, error)) return nullptr;
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode = WAL", mode, error)) return nullptr;
    if (mode != "wal") Log::Warning("storage: " + Quoted(path) + " cannot use a WAL journal; using " + mode);
    const char* syncSql = sync == Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    if (!ExecSql(db, syncSql, error) || !ExecSql(db, kCreateTable, error) || !store->Prepare(error))
        return nullptr;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    store->filePath_ = path;
    sidecars.keep = true;
    return store;
}

bool KeyValueStore::Prepare(std::string& error) {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, kGet},        {&has_, kHas},
        {&set_, kSet},        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"},
    };
    for (auto [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

KeyValueStore::~KeyValueStore() {
    for (sqlite3_stmt* statement : {get_, has_, set_, begin_, commit_, rollback_})
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

bool KeyValueStore::FindValue(std::string_view key, int type) const {
    if (!get_) return false;
    BindKey(get_, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) return sqlite3_column_int(get_, 0) == type;
    if (rc != SQLITE_DONE) Log::Error("storage: cannot read " + Quoted(key) + ": " + sqlite3_errmsg(db_));
    return false;
}

std::optional<KeyValueStore::ValueType> KeyValueStore::TypeOf(std::string_view key) const {
    if (!get_) return std::nullopt;
    ResetOnExit reset(get_);
    BindKey(get_, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return std::nullopt;
    switch (sqlite3_column_int(get_, 0)) {
        case kInt:
            return ValueType::Int;
        case kFloat:
            return ValueType::Float;
        case kText:
            return ValueType::String;
    }
    return std::nullopt;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    ResetOnExit reset(get_);
    if (!FindValue(key, kInt)) return defaultValue;
    sqlite3_int64 value = sqlite3_column_int64(get_, 1);
    if (value < INT_MIN || value > INT_MAX) {
        Log::Warning("storage: " + Quoted(key) + " holds " + std::to_string(value) +
                     ", which is not a 32-bit integer; using the default");
        return defaultValue;
    }
    return static_cast<int>(value);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    ResetOnExit reset(get_);
    if (!FindValue(key, kFloat)) return defaultValue;
    // SQLite stores NaN as NULL.
    if (sqlite3_column_type(get_, 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(get_, 1));
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ResetOnExit reset(get_);
    if (!FindValue(key, kText)) return std::string(defaultValue);
    const unsigned char* text = sqlite3_column_text(get_, 1);
    int size = sqlite3_column_bytes(get_, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (!has_) return false;
    ResetOnExit reset(has_);
    BindKey(has_, key);
    int rc = sqlite3_step(has_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Error("storage: cannot read " + Quoted(key) + ": " + sqlite3_errmsg(db_));
    return rc == SQLITE_ROW;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    if (!set_) return FinishWrite(key);
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, kInt);
    sqlite3_bind_int(set_, 3, value);
    return FinishWrite(key);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (!set_) return FinishWrite(key);
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, kFloat);
    sqlite3_bind_double(set_, 3, static_cast<double>(value));
    return FinishWrite(key);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!set_) return FinishWrite(key);
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, kText);
    sqlite3_bind_text(set_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return FinishWrite(key);
}

bool KeyValueStore::FinishWrite(std::string_view key) {
    if (!set_) {
        Log::Error("storage: cannot save " + Quoted(key) + ": the store has no database");
        if (transactionDepth_ > 0) transactionDoomed_ = true;
        return false;
    }
    ResetOnExit reset(set_);
    if (sqlite3_step(set_) == SQLITE_DONE) {
        if (transactionDepth_ == 0 && commitObserver_) commitObserver_();
        return true;
    }
    Log::Error("storage: cannot save " + Quoted(key) + ": " + sqlite3_errmsg(db_));
    if (transactionDepth_ > 0) transactionDoomed_ = true;
    return false;
}

bool KeyValueStore::Exec(sqlite3_stmt* statement, std::string_view what) {
    if (!statement) {
        Log::Error("storage: cannot " + std::string(what) + " a transaction: the store has no database");
        return false;
    }
    ResetOnExit reset(statement);
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    Log::Error("storage: cannot " + std::string(what) + " a transaction: " + sqlite3_errmsg(db_));
    return false;
}

bool KeyValueStore::RunInTransaction(const std::function<void()>& body) {
    const bool outermost = transactionDepth_ == 0;
    if (outermost) {
        if (!Exec(begin_, "begin")) return false;  // nothing runs, so nothing half-happens
        transactionDoomed_ = false;
    }
    ++transactionDepth_;
    try {
        if (body) body();
    } catch (const std::exception& e) {
        Log::Error(std::string("storage: a transaction failed and is rolled back: ") + e.what());
        transactionDoomed_ = true;
    } catch (...) {
        Log::Error("storage: a transaction failed and is rolled back");
        transactionDoomed_ = true;
    }
    --transactionDepth_;
    if (!outermost) return !transactionDoomed_;

    if (!transactionDoomed_ && Exec(commit_, "commit")) {
        if (commitObserver_) commitObserver_();
        return true;
    }
    // A failed COMMIT may leave the transaction open; an I/O error may have closed it already.
    if (!sqlite3_get_autocommit(db_)) Exec(rollback_, "roll back");
    return false;
}

void KeyValueStore::CancelTransaction() {
    if (transactionDepth_ == 0) {
        Log::Warning("storage: CancelTransaction called outside RunInTransaction; nothing to cancel");
        return;
    }
    transactionDoomed_ = true;
}

}  // namespace engine
