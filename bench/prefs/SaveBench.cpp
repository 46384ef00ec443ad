// Latency of PreferenceStore::save() for one changed key, beside the floor it stands
// on: a raw SQLite one-row upsert committed with the same journal settings (write-ahead
// log, synchronous FULL) and a reused prepared statement. The ratio of the two is the
// figure that matters; the absolute times are the disk's.
//
// The files go to $SC_BENCH_DIR when set, else to the system's temporary folder. Put
// them on the disk the game would use: on a memory file system the sync costs nothing,
// so BM_SaveBesideRawSqlite refuses to run on one.
//
//   BM_SaveBesideRawSqlite   (bench/run's row) each iteration times one store save()
//                            and one raw upsert+commit, in alternating order, and reports
//                            the median and the slowest call of each (counters
//                            store_median_us, store_max_us, raw_median_us, raw_max_us)
//   BM_PreferenceStoreSave, BM_RawSqliteUpsertCommit   the same two alone, as means
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/vfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one benchmark, removed when it ends.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* dir = std::getenv("SC_BENCH_DIR");
        std::string pattern =
            ((dir && *dir) ? fs::path(dir) : fs::temp_directory_path()) / "sc-prefs-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }
    // A memory file system (tmpfs, ramfs): its syncs cost nothing.
    bool inMemory() const {
        struct statfs fs {};
        if (::statfs(path_.c_str(), &fs) != 0) return false;
        return fs.f_type == 0x01021994 /* TMPFS_MAGIC */ || fs.f_type == 0x858458f6 /* RAMFS_MAGIC */;
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

// A store holding a handful of other keys, as a game's would.
void fillTypical(sc::PreferenceStore& store) {
    for (int i = 0; i < 20; ++i) store.setInt("Level" + std::to_string(i) + "Stars", i % 4);
    store.setFloat("MusicVolume", 0.8f);
    store.setString("PlayerName", "Driver");
    store.save();
}

void BM_PreferenceStoreSave(benchmark::State& state) {
    ScratchFolder folder;
    sc::Log log;
    log.setConsole(false);
    auto store = sc::PreferenceStore::open(folder.file("prefs.sqlite3"), log);
    fillTypical(*store);
    int coins = 0;
    for (auto _ : state) {
        store->setInt("Coins", ++coins);
        if (!store->save()) state.SkipWithError("save failed");
    }
}

void check(int rc, sqlite3* db, benchmark::State& state) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
}

void BM_RawSqliteUpsertCommit(benchmark::State& state) {
    ScratchFolder folder;
    sqlite3* db = nullptr;
    check(sqlite3_open(folder.file("raw.sqlite3").c_str(), &db), db, state);
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                       nullptr, nullptr, nullptr),
          db, state);
    sqlite3_stmt* upsert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO prefs (key, type, value) VALUES ('Coins', 'int', ?1) "
                             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                             -1, &upsert, nullptr),
          db, state);
    int coins = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert, 1, ++coins);
        check(sqlite3_step(upsert), db, state);
        sqlite3_reset(upsert);
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, state);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

// The raw floor: a one-row upsert committed with the store's journal settings.
class RawUpsert {
public:
    explicit RawUpsert(const std::string& file, benchmark::State& state) : state_(state) {
        check(sqlite3_open(file.c_str(), &db_), db_, state_);
        check(sqlite3_exec(db_,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                           nullptr, nullptr, nullptr),
              db_, state_);
        check(
            sqlite3_prepare_v2(db_,
                               "INSERT INTO prefs (key, type, value) VALUES ('Coins', 'int', ?1) "
                               "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               -1, &upsert_, nullptr),
            db_, state_);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void commit(int value) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert_, 1, value);
        check(sqlite3_step(upsert_), db_, state_);
        sqlite3_reset(upsert_);
        check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), db_, state_);
    }

private:
    benchmark::State& state_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_SaveBesideRawSqlite(benchmark::State& state) {
    ScratchFolder folder;
    if (folder.inMemory()) {
        state.SkipWithError(("the files would lie on a memory file system (" + folder.path() +
                             "): set SC_BENCH_DIR to a folder on the disk")
                                .c_str());
        return;
    }
    sc::Log log;
    log.setConsole(false);
    auto store = sc::PreferenceStore::open(folder.file("prefs.sqlite3"), log);
    fillTypical(*store);
    RawUpsert raw(folder.file("raw.sqlite3"), state);
    using Clock = std::chrono::steady_clock;
    auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::vector<double> ours, floor;
    int value = 0;
    bool storeFirst = true;
    for (auto _ : state) {
        ++value;
        double storeUs = 0, rawUs = 0;
        // Alternating which goes first, so that neither always follows the other's sync.
        for (int k = 0; k < 2; ++k) {
            const bool doStore = (k == 0) == storeFirst;
            const auto start = Clock::now();
            if (doStore) {
                store->setInt("Coins", value);
                if (!store->save()) state.SkipWithError("save failed");
                storeUs = micros(Clock::now() - start);
            } else {
                raw.commit(value);
                rawUs = micros(Clock::now() - start);
            }
        }
        storeFirst = !storeFirst;
        ours.push_back(storeUs);
        floor.push_back(rawUs);
        state.SetIterationTime(storeUs * 1e-6);
    }
    if (ours.empty()) return;
    state.counters["store_median_us"] = medianOf(ours);
    state.counters["store_max_us"] = *std::max_element(ours.begin(), ours.end());
    state.counters["raw_median_us"] = medianOf(floor);
    state.counters["raw_max_us"] = *std::max_element(floor.begin(), floor.end());
}

} // namespace

BENCHMARK(BM_SaveBesideRawSqlite)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(400);
BENCHMARK(BM_RawSqliteUpsertCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PreferenceStoreSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
