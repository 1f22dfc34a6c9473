// Write-through latency of the save store against a bare SQLite upsert of one integer on the
// same journal and sync settings, at both sync levels, so the cost of the store's own layer
// and the cost of waiting for the disk are both visible.
//
//   storage_bench [samples] [folder]     (defaults: 1000 samples, the system temp folder)

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using Clock = std::chrono::steady_clock;

constexpr int kKeys = 64;
// Rounds run at negative indices before sampling starts; their times are measured but thrown away.
constexpr int kWarmup = 50;

struct Stats {
    double median = 0, p90 = 0, p99 = 0;
};

Stats Summarise(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    return {at(0.5), at(0.9), at(0.99)};
}

// The baseline: one prepared upsert on its own connection, nothing else.
class BareUpsert {
public:
    BareUpsert(const std::filesystem::path& path, KeyValueStore::Sync sync) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        // Under WAL, FULL syncs the log at every commit while NORMAL leaves syncing to
        // checkpoints, which is the disk wait the two levels set apart.
        sqlite3_exec(
            db_,
            sync == KeyValueStore::Sync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL",
            nullptr, nullptr, nullptr);
        sqlite3_exec(
            db_, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        // SQLite leaves the statement null when it cannot compile the text, for instance because
        // the table is missing, and Ok() reads just that.
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements. Both calls accept null.
    ~BareUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool Ok() const { return upsert_ != nullptr; }
    void Set(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so key has to
        // stay alive and unchanged until the step below is done.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        // No transaction is open, so each step commits on its own and the measured time includes
        // that commit.
        if (sqlite3_step(upsert_) != SQLITE_DONE)
            std::fprintf(stderr, "bare upsert failed: %s\n", sqlite3_errmsg(db_));
        // A statement that has been stepped must be reset before it can take new bindings on the
        // next call.
        sqlite3_reset(upsert_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// The result includes the call of f and one clock reading, which weighs most on very short
// operations such as the reads.
template <class F>
double Micros(F&& f) {
    auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void PrintRow(const char* sync, const char* what, const Stats& s) {
    std::printf("%-7s %-28s %10.1f %10.1f %10.1f\n", sync, what, s.median, s.p90, s.p99);
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number becomes 0 through atoi and is then raised to 10.
    const int samples = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    std::filesystem::path base =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
    std::string pattern = (base / "storage_bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a folder under %s\n", base.c_str());
        return 1;
    }
    const std::filesystem::path folder = pattern;
    engine::Log::SetEcho(false);
    engine::EngineContext context(engine::EngineContext::Storage::InMemory);

    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("Bench_Key" + std::to_string(i));

    std::printf("save store write-through, %d samples per row, files in %s\n", samples, folder.c_str());
    std::printf("%-7s %-28s %10s %10s %10s\n", "sync", "operation", "median us", "p90 us", "p99 us");

    const std::pair<KeyValueStore::Sync, const char*> levels[] = {{KeyValueStore::Sync::Normal, "NORMAL"},
                                                                  {KeyValueStore::Sync::Full, "FULL"}};
    for (auto [sync, name] : levels) {
        auto store = KeyValueStore::OpenFile(folder / (std::string("store-") + name + ".db"), sync);
        BareUpsert bare(folder / (std::string("bare-") + name + ".db"), sync);
        // A store held in memory would be timed without any disk work, so the run stops instead of
        // printing figures that mean nothing.
        if (store->IsInMemory() || !bare.Ok()) {
            std::fprintf(stderr, "cannot open the bench files\n");
            return 1;
        }
        std::vector<double> storeSet, bareSet, storeGet;
        int sink = 0;
        for (int i = -kWarmup; i < samples; ++i) {
            // Adding kWarmup keeps the index from going negative: i = -50 uses key 0, i = 0 uses
            // key 50 and i = 14 comes round to key 0 again.
            const std::string& key = keys[static_cast<size_t>((i + kWarmup) % kKeys)];
            // Interleaved, and in turns first, so drift in the disk's speed hits both sides alike.
            double a = 0, b = 0;
            if (i % 2 == 0) {
                // The value is the round number, so a key never gets the value it already holds:
                // key 0 receives -50, then 14, then 78.
                a = Micros([&] { store->SetInt(key, i); });
                b = Micros([&] { bare.Set(key, i); });
            } else {
                b = Micros([&] { bare.Set(key, i); });
                a = Micros([&] { store->SetInt(key, i); });
            }
            if (i < 0) continue;
            storeSet.push_back(a);
            bareSet.push_back(b);
        }
        // Reads in a pass of their own: a read between two writes warms the next write.
        for (int i = 0; i < samples; ++i) {
            // The writes above have covered every key read here, even with 10 samples, so the
            // default of 0 is not what gets timed.
            const std::string& key = keys[static_cast<size_t>(i % kKeys)];
            storeGet.push_back(Micros([&] { sink += store->GetInt(key, 0); }));
        }
        Stats s = Summarise(storeSet), b = Summarise(bareSet);
        PrintRow(name, "KeyValueStore::SetInt", s);
        PrintRow(name, "bare SQLite upsert", b);
        // These are ratios of the two sides' percentiles, not percentiles of per-round ratios:
        // medians of 30 and 20 us give 1.50.
        std::printf("%-7s %-28s %10.2f %10.2f %10.2f\n", name, "ratio store / bare", s.median / b.median,
                    s.p90 / b.p90, s.p99 / b.p99);
        Stats get = Summarise(storeGet);
        PrintRow(name, "KeyValueStore::GetInt", get);
        // Machine-readable figures for scripts/bench: "BENCH name value unit".
        std::string prefix =
            std::string("BENCH storage.") + (sync == KeyValueStore::Sync::Full ? "full" : "normal");
        std::printf("%s.set_median %.2f us\n", prefix.c_str(), s.median);
        std::printf("%s.set_p99 %.2f us\n", prefix.c_str(), s.p99);
        std::printf("%s.bare_sqlite_median %.2f us\n", prefix.c_str(), b.median);
        std::printf("%s.bare_sqlite_p99 %.2f us\n", prefix.c_str(), b.p99);
        std::printf("%s.ratio_store_bare_median %.3f ratio\n", prefix.c_str(), s.median / b.median);
        std::printf("%s.get_median %.2f us\n", prefix.c_str(), get.median);
        if (sink == 42) std::printf(" ");  // keeps the reads from being optimised away
    }

    std::error_code ec;
    // The error_code overload reports failure without throwing, so a folder that cannot be removed
    // does not change the exit code.
    std::filesystem::remove_all(folder, ec);
    return 0;
}
