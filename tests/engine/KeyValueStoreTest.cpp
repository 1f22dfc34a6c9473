/*
 * Tests a key-value store kept in a SQLite file or in memory, and the static PlayerPrefs calls
 * that forward to a current store. The fixture gives each test a temp folder and a log capture;
 * results are then checked through the store itself, through a second raw SQLite connection, or by
 * comparing file bytes. Stores are closed by leaving a scope before a file is reopened, so that
 * the second opening reads what reached the disk. Two tests fork: one to drop root rights for
 * permission cases, one to kill a writer in the middle of its work. Those children leave through
 * _exit, so they never run the parent's cleanup.
 */
#include "engine/storage/KeyValueStore.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using engine::KeyValueStore;
using engine::Log;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

// A private folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "kvstore-test-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer. On
        // failure path_ stays empty, which the fixture's SetUp turns into a test failure.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // Uses the error_code overloads throughout, so a failed cleanup does not throw from the
    // destructor. Each entry gets its permissions back before the iterator advances, because
    // advancing is what opens a subfolder.
    ~TempDir() {
        std::error_code ec;
        // Restore permissions a test took away, or the folder cannot be removed.
        for (auto it = fs::recursive_directory_iterator(path_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Collects log lines for as long as it lives. The sink holds this object's address, so the object
// must stay where it was built and must unregister before it goes away.
class LogCapture {
public:
    LogCapture() {
        Log::SetEcho(false);
        id_ = Log::AddSink([this](Log::Level level, std::string_view message) {
            lines_.push_back({level, std::string(message)});
        });
    }
    ~LogCapture() { Log::RemoveSink(id_); }
    // An empty part matches every line of the level, so Has(Error, "") asks whether there was an
    // error at all.
    bool Has(Log::Level level, std::string_view part) const {
        for (const auto& line : lines_)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }
    std::string All() const {
        std::string all;
        for (const auto& line : lines_)
            all += std::string(Log::LevelName(line.level)) + ": " + line.text + "\n";
        return all;
    }

private:
    // Owns a copy of the text, because the string_view given to the sink may not outlive the call.
    struct Line {
        Log::Level level;
        std::string text;
    };
    int id_ = 0;
    std::vector<Line> lines_;
};

// A second, independent connection: what another process would see on disk.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        // Opened without the create flag, so a missing file gives an error and is not quietly made
        // by the check itself.
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawDb() { sqlite3_close(db_); }
    // First column of the first row, "" when there is none, "error: ..." on failure.
    std::string Query(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        // A failed prepare leaves no statement behind, so there is nothing to finalize on this
        // return.
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return Error();
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            // Copied before the statement is finalized, since SQLite's text pointer dies with it.
            // SQL NULL becomes the word "NULL", which keeps it apart from an empty string.
            result = text ? reinterpret_cast<const char*>(text) : "NULL";
        } else if (rc != SQLITE_DONE) {
            // Read before finalize, because a later call on the same connection may replace the
            // message.
            result = Error();
        }
        sqlite3_finalize(statement);
        return result;
    }
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    std::string Error() const { return std::string("error: ") + sqlite3_errmsg(db_); }
    sqlite3* db_ = nullptr;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take every byte, including whitespace and nul. A file that cannot be
    // opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running with an empty path.
    void SetUp() override { ASSERT_FALSE(dir.Path().empty()) << "no temp folder"; }

    TempDir dir;
    LogCapture log;
};

using Value = std::variant<int, float, std::string>;

struct ValueCase {
    std::string key;
    Value value;
};

// Picks the setter by the type held in the variant. The branches are if constexpr because a plain
// if would have to compile SetInt with a string. ok starts false, so a type added to the variant
// without a branch here fails the expectation.
void Store(KeyValueStore& store, const ValueCase& c) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            bool ok = false;
            if constexpr (std::is_same_v<T, int>) ok = store.SetInt(c.key, v);
            if constexpr (std::is_same_v<T, float>) ok = store.SetFloat(c.key, v);
            if constexpr (std::is_same_v<T, std::string>) ok = store.SetString(c.key, v);
            EXPECT_TRUE(ok) << c.key;
        },
        c.value);
}

// The value reads back exactly through its own getter, and as the default through the others.
void ExpectHolds(const KeyValueStore& store, const ValueCase& c) {
    SCOPED_TRACE("key " + c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    // These defaults differ from every value in ValueCases. Getting one back therefore proves that
    // the getter found no value of its kind, and did not convert, say, int 0 to 0.0f.
    const int intDefault = -12345;
    const float floatDefault = -0.5f;
    const std::string textDefault = "<default>";
    const int storedInt = store.GetInt(c.key, intDefault);
    const float storedFloat = store.GetFloat(c.key, floatDefault);
    const std::string storedText = store.GetString(c.key, textDefault);
    if (auto* i = std::get_if<int>(&c.value)) {
        EXPECT_EQ(storedInt, *i);
    } else {
        EXPECT_EQ(storedInt, intDefault);
    }
    if (auto* f = std::get_if<float>(&c.value)) {
        // NaN is unequal even to itself, so it is only tested for being NaN, not for its exact
        // bits.
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(storedFloat));
        } else {
            // Compares bits, because == would accept 0.0f for the stored -0.0f.
            EXPECT_EQ(std::memcmp(&storedFloat, f, sizeof(float)), 0) << storedFloat << " vs " << *f;
        }
    } else {
        EXPECT_EQ(storedFloat, floatDefault);
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(storedText, *s);
    } else {
        EXPECT_EQ(storedText, textDefault);
    }
}

// Rows go into one store before the first is read back, so keys must be unique, and "never
// written" must stay out of the list. The explicit length 3 keeps the nul and the b after it.
// SQLite stores a bound NaN as NULL, so that row depends on the store handling it specially.
const std::vector<ValueCase>& ValueCases() {
    static const std::vector<ValueCase> cases = {
        {"int zero", 0},
        {"int negative", -1},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"float", 1.5f},
        {"float negative zero", -0.0f},
        {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"float infinity", -std::numeric_limits<float>::infinity()},
        {"float nan", std::numeric_limits<float>::quiet_NaN()},
        {"text empty", std::string()},
        {"text unicode", std::string("Ünïcødé ✓ 字")},
        {"text with a nul", std::string("a\0b", 3)},
        {"text json", std::string(R"({"1":true,"2":false})")},
        {"text long", std::string(100000, 'x')},
        {"", std::string("the empty key is a key like any other")},
    };
    return cases;
}

TEST_F(KeyValueStoreTest, EveryKindOfValueRoundTripsInMemory) {
    auto store = KeyValueStore::OpenInMemory();
    for (const auto& c : ValueCases()) Store(*store, c);
    for (const auto& c : ValueCases()) ExpectHolds(*store, c);
    EXPECT_FALSE(store->HasKey("never written"));
}

TEST_F(KeyValueStoreTest, EveryKindOfValueSurvivesReopeningTheFile) {
    const fs::path path = dir.Path() / "save.db";
    {
        auto store = KeyValueStore::OpenFile(path);
        // The path must match because an unusable file would be swapped for a recovery file, and
        // the round trip would then prove nothing about this one.
        ASSERT_EQ(store->FilePath(), path);
        for (const auto& c : ValueCases()) Store(*store, c);
    }
    auto reopened = KeyValueStore::OpenFile(path);
    ASSERT_EQ(reopened->FilePath(), path);
    for (const auto& c : ValueCases()) ExpectHolds(*reopened, c);
    EXPECT_FALSE(reopened->HasKey("never written"));
}

// Writes one key as several kinds in turn; each ExpectHolds also checks that the getters of the
// former kinds now return their defaults. An int 0 and an empty string still report a type, and
// only an absent key gives nullopt.
TEST_F(KeyValueStoreTest, ASetReplacesTheKindOfTheValue) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetInt("k", 5);
    store->SetString("k", "five");
    ExpectHolds(*store, {"k", std::string("five")});
    store->SetFloat("k", 5.5f);
    ExpectHolds(*store, {"k", 5.5f});
    using Type = KeyValueStore::ValueType;
    EXPECT_EQ(store->TypeOf("k"), Type::Float);
    store->SetInt("k", 0);
    EXPECT_EQ(store->TypeOf("k"), Type::Int);
    store->SetString("k", "");
    EXPECT_EQ(store->TypeOf("k"), Type::String);
    EXPECT_EQ(store->TypeOf("absent"), std::nullopt);
}

TEST_F(KeyValueStoreTest, AMissingFileIsCreatedWithItsFolders) {
    const fs::path path = dir.Path() / "a" / "b" / "save.db";
    auto store = KeyValueStore::OpenFile(path);
    EXPECT_EQ(store->FilePath(), path);
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_TRUE(store->SetInt("MaxLevel", 3));
    // No error of any wording is allowed: a first start without a save is a normal case.
    EXPECT_FALSE(log.Has(Log::Level::Error, "")) << log.All();
}

TEST_F(KeyValueStoreTest, EachSetIsCommittedAtOnceInAWalJournal) {
    const fs::path path = dir.Path() / "save.db";
    auto store = KeyValueStore::OpenFile(path);
    store->SetInt("MaxLevel", 12);
    store->SetString("Name", "ada");
    // Read through another connection while the store stays open: the value is on disk.
    RawDb other(path);
    // WAL mode is recorded in the database file, so a second connection sees it too.
    EXPECT_EQ(other.Query("PRAGMA journal_mode"), "wal");
    // The query reads the column as text, so the integer 12 comes back as "12".
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'MaxLevel'"), "12");
    EXPECT_EQ(other.Query("SELECT value FROM prefs WHERE key = 'Name'"), "ada");
}

// What sits at the save path when the game starts.
struct UnusableFileCase {
    const char* name;
    // Puts the unusable thing at the path before the store under test opens it.
    void (*make)(const fs::path& path);
    bool needsPermissions;  // root reads any file: run as an unprivileged user under root
};

void PrintTo(const UnusableFileCase& c, std::ostream* os) {
    *os << c.name;
}

void MakeGarbage(const fs::path& path) {
    std::string bytes;
    // Since 37 is odd, the bytes run through all 256 values before repeating. The sequence starts
    // 11, 48, 85, so it is the same on each run and never begins with SQLite's header text.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    WriteBytes(path, bytes);
}

// Builds a table with the key and columns of a real save, large enough to need many pages: 2000
// rows with 80 hex characters each. The file then opens as SQLite and the harm only shows when
// deeper pages are read.
void MakeDamagedDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO prefs SELECT 'key' || i, 3, hex(randomblob(40)) FROM n;",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // A valid header, but pages past the first scrambled.
    std::string bytes = ReadBytes(path);
    // XOR with a non-zero value changes every byte it touches, so no step of this loop is without
    // effect.
    for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    WriteBytes(path, bytes);
}

// Another program's database, with a table of the same name: `schema` creates it.
void MakeForeignDatabase(const fs::path& path, const char* schema, bool wal) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    if (wal) sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    // Names no columns, so it fits each of the three-column schemas passed in.
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('MaxLevel', 1, 9)", nullptr, nullptr, nullptr);
    sqlite3_close(db);  // the last connection: a WAL file is folded in and removed
}

void MakeForeignPrefsTable(const fs::path& path) {
    MakeForeignDatabase(path, "CREATE TABLE prefs (name TEXT, kind INTEGER, data)", false);
}

// The closed file still carries the WAL mark in its header, so a careless opening would create
// -wal and -shm files beside it. ExpectLeftAsItWas checks that neither is left.
void MakeForeignPrefsTableInWal(const fs::path& path) {
    MakeForeignDatabase(path, "CREATE TABLE prefs (name TEXT, kind INTEGER, data)", true);
}

// The right columns, but nothing keeps a key to one row.
void MakePrefsTableWithoutKey(const fs::path& path) {
    MakeForeignDatabase(path, "CREATE TABLE prefs (key TEXT, type INTEGER, value)", false);
}

void MakeDirectory(const fs::path& path) {
    fs::create_directory(path);
}

void MakeUnreadable(const fs::path& path) {
    auto store = KeyValueStore::OpenFile(path);
    store->SetInt("MaxLevel", 1);
    // The store must be closed before the permissions go, so that the file is complete and no
    // connection still holds it.
    store.reset();
    fs::permissions(path, fs::perms::none);
}

void MakeReadOnly(const fs::path& path) {
    auto store = KeyValueStore::OpenFile(path);
    store->SetInt("MaxLevel", 1);
    store.reset();
    // The save can still be read but not written. It counts as unusable, since later sets could
    // not be kept.
    fs::permissions(path, fs::perms::owner_read);
}

class UnusableSaveFileTest : public KeyValueStoreTest,
                             public ::testing::WithParamInterface<UnusableFileCase> {
protected:
    // Opens the unusable save at `path` twice, as two starts of the game do.
    void ExpectLeftAsItWas(const fs::path& path) {
        const bool isDir = fs::is_directory(path);
        std::string before;
        if (!isDir) {
            // Read past the permissions the case took away, then put them back.
            const fs::perms perms = fs::status(path).permissions();
            // Only the owner or root may change permissions, which is why the unprivileged run
            // first gets ownership of the folder.
            fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
            before = ReadBytes(path);
            fs::permissions(path, perms);
        }

        // Outlives the first store so that the second opening can be compared with the file the
        // first one chose.
        fs::path used;
        {
            auto store = KeyValueStore::OpenFile(path);
            EXPECT_TRUE(log.Has(Log::Level::Error, path.string())) << log.All();
            // Fatal, because the checks below need a real file path. It returns from this helper
            // only, not from the calling test.
            ASSERT_FALSE(store->IsInMemory()) << log.All();
            used = store->FilePath();
            EXPECT_NE(used, path);
            EXPECT_EQ(used.parent_path(), path.parent_path());
            EXPECT_TRUE(used.filename().string().starts_with("save.recovered-")) << used;
            EXPECT_EQ(used.extension(), ".db");
            // Two log lines are expected: an error naming the bad save and a warning naming the
            // file used in its place.
            EXPECT_TRUE(log.Has(Log::Level::Warning, used.string())) << log.All();
            EXPECT_TRUE(store->SetInt("MaxLevel", 42));
        }
        // The next start goes back to the recovery file rather than starting over again.
        log.Clear();
        {
            auto store = KeyValueStore::OpenFile(path);
            EXPECT_EQ(store->FilePath(), used);
            // Finding 42 shows that the same recovery file was reused with its contents, not just
            // created again under an equal name.
            EXPECT_EQ(store->GetInt("MaxLevel", 0), 42);
        }

        if (isDir) {
            EXPECT_TRUE(fs::is_directory(path));
            EXPECT_TRUE(fs::is_empty(path));
        } else {
            // The case may have made the file unreadable. Nothing reads it after this, so the
            // permission is not taken away again.
            fs::permissions(path, fs::perms::owner_read, fs::perm_options::add);
            // Compared as a bool so that a failure does not print the binary contents of both
            // files.
            EXPECT_TRUE(ReadBytes(path) == before) << "the unusable save was changed";
            EXPECT_FALSE(fs::exists(path.string() + "-wal"));
            EXPECT_FALSE(fs::exists(path.string() + "-shm"));
        }
    }
};

// Runs `body` in a child process as the unprivileged user "nobody", made owner of `folder` and
// everything in it; a failure in the child fails the test. Permissions do not bind root, so a
// suite run as root (as in CI) tries its permission cases this way instead of skipping them.
void RunAsUnprivileged(const fs::path& folder, const std::function<void()>& body) {
    const passwd* user = getpwnam("nobody");
    ASSERT_NE(user, nullptr) << "no user \"nobody\" to run the case as";
    // Copied out at once, because getpwnam returns a pointer to static storage that a later lookup
    // may overwrite.
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    ASSERT_EQ(chown(folder.c_str(), uid, gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
    // Without this, text still in the buffer would be copied by fork and printed by both
    // processes.
    std::fflush(stdout);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Groups go first and the user id last: once setuid has dropped root, the process may no
        // longer change its groups. Exit status 3 marks a failure here, apart from 1 for a failed
        // expectation.
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(3);
        body();
        std::fflush(stdout);
        // _exit skips destructors, so the child does not delete the temp folder the parent still
        // uses. It also skips flushing, hence the explicit fflush before it. The status is how
        // failures recorded in the child's memory reach the parent.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the case failed as user nobody (its failures are printed above), status " << status;
}

TEST_P(UnusableSaveFileTest, IsLeftAsItWasAndAFileBesideItIsUsedFromThenOn) {
    const auto& c = GetParam();
    const fs::path path = dir.Path() / "save.db";
    // Runs under the current user even for permission cases; when that is root, RunAsUnprivileged
    // hands the finished files over afterwards.
    c.make(path);
    if (c.needsPermissions && geteuid() == 0) {
        RunAsUnprivileged(dir.Path(), [&] { ExpectLeftAsItWas(path); });
        return;
    }
    ExpectLeftAsItWas(path);
}

INSTANTIATE_TEST_SUITE_P(
    Storage, UnusableSaveFileTest,
    ::testing::Values(UnusableFileCase{"Garbage", MakeGarbage, false},
                      UnusableFileCase{"DamagedDatabase", MakeDamagedDatabase, false},
                      UnusableFileCase{"ForeignPrefsTable", MakeForeignPrefsTable, false},
                      UnusableFileCase{"ForeignPrefsTableInWal", MakeForeignPrefsTableInWal, false},
                      UnusableFileCase{"PrefsTableWithoutKey", MakePrefsTableWithoutKey, false},
                      UnusableFileCase{"Directory", MakeDirectory, false},
                      UnusableFileCase{"Unreadable", MakeUnreadable, true},
                      UnusableFileCase{"ReadOnly", MakeReadOnly, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both ways to end up without a file: the save's folder cannot exist, or the save is bad
// and no recovery file can be made beside it.
TEST_F(KeyValueStoreTest, FallsBackToMemoryWhenNoFileCanBeUsed) {
    // A folder that is a file: nothing can be created under it.
    const fs::path blocker = dir.Path() / "blocker";
    WriteBytes(blocker, "not a folder");
    // A name so long that the recovery name beside it exceeds the file system's limit.
    const fs::path longName = dir.Path() / (std::string(240, 's') + ".db");
    MakeGarbage(longName);
    const std::string garbage = ReadBytes(longName);

    for (const fs::path& path : {blocker / "save.db", longName}) {
        SCOPED_TRACE(path.string());
        // Cleared for each path, so that errors logged for the first cannot satisfy the checks on
        // the second.
        log.Clear();
        auto store = KeyValueStore::OpenFile(path);
        EXPECT_TRUE(store->IsInMemory());
        EXPECT_TRUE(log.Has(Log::Level::Error, path.string())) << log.All();
        EXPECT_TRUE(log.Has(Log::Level::Error, "memory")) << log.All();
        // The game goes on: the store keeps values for this run.
        EXPECT_TRUE(store->SetInt("MaxLevel", 7));
        EXPECT_EQ(store->GetInt("MaxLevel", 0), 7);
    }
    EXPECT_TRUE(ReadBytes(longName) == garbage) << "the unusable save was changed";
}

TEST_F(KeyValueStoreTest, AWriteThatCannotBeMadeIsLoggedAndNotApplied) {
    const fs::path path = dir.Path() / "save.db";
    auto store = KeyValueStore::OpenFile(path);
    store->SetInt("Prop_Money", 300);
    RawDb other(path);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without needing a write, so the store's
    // own writes fail until the ROLLBACK below.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));  // another writer holds the lock

    EXPECT_FALSE(store->SetInt("Prop_Money", 500));
    EXPECT_TRUE(log.Has(Log::Level::Error, "\"Prop_Money\"")) << log.All();
    bool ran = false;
    EXPECT_FALSE(store->RunInTransaction([&] { ran = true; }));
    EXPECT_FALSE(ran) << "a transaction that could not begin must not run its body";

    ASSERT_TRUE(other.Exec("ROLLBACK"));
    // Shows that the refused set left the old value in place. The sets after it show that neither
    // failed call left the store stuck in a half-open transaction.
    EXPECT_EQ(store->GetInt("Prop_Money", 0), 300);
    EXPECT_TRUE(store->SetInt("Prop_Money", 500));
    EXPECT_EQ(store->GetInt("Prop_Money", 0), 500);
}

// A transaction body, given the store; `inner` records what nested calls returned.
struct TransactionCase {
    const char* name;
    // Bodies set Prop_Money to 1 over a starting 300 and most also set TransactionId, so a partial
    // commit would show in one of the two.
    std::function<void(KeyValueStore&, std::vector<bool>& inner)> body;
    bool commits;
};

TEST_F(KeyValueStoreTest, ATransactionCommitsAllOfItsSetsOrNone) {
    const std::vector<TransactionCase> cases = {
        {"completes",
         [](KeyValueStore& s, auto&) {
             s.SetInt("Prop_Money", 1);
             s.SetString("TransactionId", "t-1");
         },
         true},
        {"throws",
         [](KeyValueStore& s, auto&) {
             s.SetInt("Prop_Money", 1);
             throw std::runtime_error("payment gone");
         },
         false},
        {"throws a non-exception",
         [](KeyValueStore& s, auto&) {
             s.SetInt("Prop_Money", 1);
             // Thrown as an int to show that the rollback does not depend on the type being
             // derived from std::exception.
             throw 42;
         },
         false},
        {"is cancelled",
         [](KeyValueStore& s, auto&) {
             s.SetInt("Prop_Money", 1);
             s.CancelTransaction();
             // Cancelling does not end the body. This later set must be dropped with the earlier
             // one, not committed by itself.
             s.SetString("TransactionId", "t-1");
         },
         false},
        {"nests a completed call",
         [](KeyValueStore& s, auto& inner) {
             s.SetInt("Prop_Money", 1);
             inner.push_back(s.RunInTransaction([&] { s.SetString("TransactionId", "t-1"); }));
         },
         true},
        {"nests a call that throws",
         [](KeyValueStore& s, auto& inner) {
             inner.push_back(s.RunInTransaction([&] {
                 s.SetInt("Prop_Money", 1);
                 throw std::runtime_error("inner");
             }));
             // The outer body goes on after the nested failure, yet its own set must be lost too:
             // a failed nested call dooms the whole transaction.
             s.SetString("TransactionId", "t-1");
         },
         false},
        {"throws after a nested call completed",
         [](KeyValueStore& s, auto& inner) {
             // The nested call completes, but that alone commits nothing; the throw that follows
             // in the outer body must undo its set.
             inner.push_back(s.RunInTransaction([&] { s.SetInt("Prop_Money", 1); }));
             s.SetString("TransactionId", "t-1");
             throw std::runtime_error("outer");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One file per case, so no case sees the values of another.
        const fs::path path = dir.Path() / (std::string(c.name) + ".db");
        std::vector<bool> inner;
        {
            auto store = KeyValueStore::OpenFile(path);
            store->SetInt("Prop_Money", 300);
            // The body's exception must not leave RunInTransaction. It shows up only as a false
            // result.
            const bool committed = store->RunInTransaction([&] { c.body(*store, inner); });
            EXPECT_EQ(committed, c.commits);
            EXPECT_FALSE(store->InTransaction());
            // The store keeps working normally afterwards.
            EXPECT_TRUE(store->SetInt("After", 1));
        }
        if (c.name == std::string("nests a completed call")) {
            EXPECT_EQ(inner, std::vector<bool>{true});
        }
        if (c.name == std::string("nests a call that throws")) {
            EXPECT_EQ(inner, std::vector<bool>{false});
        }
        // The first store is closed by now, so these values come from the file: 1 after a commit,
        // 300 after a rollback. After was set outside the transaction and must be there in both
        // cases.
        auto reopened = KeyValueStore::OpenFile(path);
        EXPECT_EQ(reopened->GetInt("Prop_Money", 0), c.commits ? 1 : 300);
        EXPECT_EQ(reopened->HasKey("TransactionId"), c.commits);
        EXPECT_EQ(reopened->GetInt("After", 0), 1);
    }
}

TEST_F(KeyValueStoreTest, ATransactionIsInvisibleToOthersUntilItCommits) {
    const fs::path path = dir.Path() / "save.db";
    auto store = KeyValueStore::OpenFile(path);
    RawDb other(path);
    std::string seenInside;
    ASSERT_TRUE(store->RunInTransaction([&] {
        store->SetInt("Prop_Money", 900);
        store->SetString("TransactionId", "t-9");
        EXPECT_EQ(store->GetInt("Prop_Money", 0), 900) << "the transaction reads its own writes";
        // Reads while the transaction is still open. WAL lets the other connection read without
        // waiting and shows it the last committed state, which is an empty table.
        seenInside = other.Query("SELECT count(*) FROM prefs");
    }));
    EXPECT_EQ(seenInside, "0");
    EXPECT_EQ(other.Query("SELECT count(*) FROM prefs"), "2");
}

// A stray cancel must not be remembered: the transaction run after it still commits, and k ends at
// 2.
TEST_F(KeyValueStoreTest, CancellingOutsideATransactionIsLoggedAndHarmless) {
    auto store = KeyValueStore::OpenInMemory();
    store->CancelTransaction();
    EXPECT_TRUE(log.Has(Log::Level::Warning, "CancelTransaction"));
    EXPECT_TRUE(store->SetInt("k", 1));
    EXPECT_TRUE(store->RunInTransaction([&] { store->SetInt("k", 2); }));
    EXPECT_EQ(store->GetInt("k", 0), 2);
}

// The commit observer hears each commit once: a set outside a transaction, an outermost
// transaction whole (its nested ones and sets inside are part of it), never a rolled-back one.
TEST_F(KeyValueStoreTest, TheCommitObserverHearsEachCommitOnce) {
    auto store = KeyValueStore::OpenInMemory();
    int commits = 0;
    store->SetCommitObserver([&] { ++commits; });
    struct Step {
        const char* what;
        std::function<void(KeyValueStore&)> run;
        // Notifications expected from this step alone, as the counter is reset before each one.
        int commits;
    } steps[] = {
        {"a set", [](KeyValueStore& s) { s.SetInt("a", 1); }, 1},
        {"a transaction of three sets",
         [](KeyValueStore& s) {
             s.RunInTransaction([&] {
                 s.SetInt("a", 2);
                 s.SetInt("b", 2);
                 s.RunInTransaction([&] { s.SetString("c", "x"); });
             });
         },
         1},
        {"a cancelled transaction",
         [](KeyValueStore& s) {
             s.RunInTransaction([&] {
                 s.SetInt("a", 3);
                 s.CancelTransaction();
             });
         },
         0},
    };
    for (const Step& step : steps) {
        commits = 0;
        step.run(*store);
        EXPECT_EQ(commits, step.commits) << step.what;
    }
    // The value 2 comes from the second step; the 3 set in the cancelled step was rolled back.
    EXPECT_EQ(store->GetInt("a", 0), 2);
    store->SetCommitObserver(nullptr);
    store->SetInt("a", 4);
    // The counter was left at 0 by the cancelled step, so a call to the removed observer would
    // show here.
    EXPECT_EQ(commits, 0);
}

// A child writes keys one set at a time and reports each set once it has returned; the
// parent kills it mid-stream. Every reported set must be on disk, and the file intact.
TEST_F(KeyValueStoreTest, AKilledWriterLosesNoCompletedSet) {
    const fs::path path = dir.Path() / "save.db";
    constexpr int32_t kMaxWrites = 1000000;  // far more than it gets to
    constexpr int32_t kKillAfter = 150;
    auto key = [](int32_t i) { return "Key" + std::to_string(i); };
    // Values are computed from the index, so the parent can check them after the kill without
    // being sent them. Even indexes hold ints, such as 2 * 7919 - 5 = 15833; odd ones hold text of
    // varying length, such as "value 51" plus one star.
    auto number = [](int32_t i) { return i * 7919 - 5; };
    auto text = [](int32_t i) {
        return "value " + std::to_string(i) + std::string(static_cast<size_t>(i % 50), '*');
    };

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        // Opened after the fork, since a SQLite connection must not be carried over into a child
        // process.
        auto store = KeyValueStore::OpenFile(path);
        if (store->IsInMemory()) _exit(2);
        for (int32_t i = 0; i < kMaxWrites; ++i) {
            const bool ok = i % 2 == 0 ? store->SetInt(key(i), number(i)) : store->SetString(key(i), text(i));
            if (!ok) _exit(3);
            // Reported only after the set has returned true, which is what makes a received index
            // a promise that the value is stored. The exit codes 2, 3 and 4 tell the parent which
            // step failed.
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        }
        _exit(0);
    }
    // The parent must drop its copy of the write end, or the read loop would never see the end of
    // the pipe once the child is dead.
    close(fds[1]);
    int32_t last = -1;
    int32_t index = 0;
    // Reports already in the pipe when the kill lands were made after their sets returned.
    while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        EXPECT_EQ(index, last + 1);
        last = index;
        // True once, when index 149 arrives as the 150th report. The loop keeps reading, so sets
        // reported between that moment and the child's death are checked as well.
        if (last + 1 == kKillAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that exits by itself, through an error code or by finishing, would make the rest of
    // the test meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer was not killed mid-stream (exit status " << status << ")";
    ASSERT_GE(last + 1, kKillAfter);

    {
        RawDb raw(path);
        // Checked through a raw connection before the store opens the file, so the store has no
        // chance to replace it first.
        EXPECT_EQ(raw.Query("PRAGMA integrity_check"), "ok");
    }
    auto store = KeyValueStore::OpenFile(path);
    // A recovery file here would mean that the store judged the killed writer's save unusable.
    ASSERT_EQ(store->FilePath(), path) << log.All();
    int32_t missing = 0;
    // Stops at the last reported index: a set that landed without being reported is allowed but
    // not required.
    for (int32_t i = 0; i <= last; ++i) {
        const bool ok = i % 2 == 0 ? store->GetInt(key(i), INT_MIN) == number(i)
                                   : store->GetString(key(i), "<absent>") == text(i);
        if (!ok) ++missing;
    }
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported sets";
}

// The save store belongs to the engine's context: each test has its own, and a fresh context
// starts with an empty in-memory store.
class PlayerPrefsTest : public KeyValueStoreTest {
protected:
    void SetUp() override {
        KeyValueStoreTest::SetUp();
        FreshContext();
    }
    // Drops the context, and the store it holds, before the fixture's log capture and temp folder
    // are destroyed.
    void TearDown() override { context.reset(); }
    void FreshContext() {
        // The old context goes before the new one is built, so the two never exist at the same
        // time.
        context.reset();
        context = std::make_unique<engine::EngineContext>(engine::EngineContext::Storage::InMemory);
    }

    std::unique_ptr<engine::EngineContext> context;
};

TEST_F(PlayerPrefsTest, WorksInMemoryUntilAFileIsOpenedAndAFreshContextStartsEmpty) {
    EXPECT_TRUE(PlayerPrefs::Current().IsInMemory());
    EXPECT_TRUE(PlayerPrefs::SetInt("MaxLevel", 4));
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel"), 4);

    const fs::path path = dir.Path() / "save.db";
    // Replaces the in-memory store and carries nothing over, so MaxLevel is gone afterwards.
    PlayerPrefs::OpenFile(path);
    EXPECT_EQ(PlayerPrefs::Current().FilePath(), path);
    EXPECT_FALSE(PlayerPrefs::HasKey("MaxLevel")) << "the file starts empty";
    PlayerPrefs::SetString("Name", "ada");
    PlayerPrefs::SetFloat("Volume", 0.25f);
    EXPECT_TRUE(PlayerPrefs::RunInTransaction([] {
        PlayerPrefs::SetInt("Prop_Money", 10);
        PlayerPrefs::SetString("TransactionId", "t-1");
    }));
    EXPECT_FALSE(PlayerPrefs::RunInTransaction([] {
        PlayerPrefs::SetInt("Prop_Money", 20);
        PlayerPrefs::CancelTransaction();
    }));

    PlayerPrefs::OpenFile(path);  // reopening the same file
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "ada");
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    // Still 10: the cancelled transaction's 20 never reached the file.
    EXPECT_EQ(PlayerPrefs::GetInt("Prop_Money"), 10);

    FreshContext();
    EXPECT_TRUE(PlayerPrefs::Current().IsInMemory());
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));

    PlayerPrefs::SetInt("MaxLevel", 1);
    // Passing null switches to a new, empty in-memory store rather than leaving PlayerPrefs
    // without one.
    PlayerPrefs::Use(nullptr);
    EXPECT_TRUE(PlayerPrefs::Current().IsInMemory());
    EXPECT_FALSE(PlayerPrefs::HasKey("MaxLevel"));
}

TEST_F(PlayerPrefsTest, TheStoreIsNotReplacedInsideItsOwnTransaction) {
    // Kept as an address, because equal contents alone would not prove that it is the same store.
    KeyValueStore* before = &PlayerPrefs::Current();
    EXPECT_TRUE(PlayerPrefs::RunInTransaction([&] {
        PlayerPrefs::SetInt("MaxLevel", 2);
        // Both this call and OpenFile must be refused with an error, since RunInTransaction is
        // still running on the current store. The set after them must join the same transaction,
        // so both values are there once it commits.
        PlayerPrefs::Use(KeyValueStore::OpenInMemory());
        PlayerPrefs::OpenFile(dir.Path() / "save.db");
        PlayerPrefs::SetInt("MaxMapId", 3);
    }));
    EXPECT_EQ(&PlayerPrefs::Current(), before);
    EXPECT_TRUE(log.Has(Log::Level::Error, "transaction"));
    EXPECT_EQ(PlayerPrefs::GetInt("MaxLevel"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("MaxMapId"), 3);
}

}  // namespace
