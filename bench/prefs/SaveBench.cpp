// Latency of PreferenceStore::save() for one changed key, beside the floor it stands
// on: a raw SQLite one-row upsert committed with the same journal settings (write-ahead
// log, synchronous FULL) and a reused prepared statement. The ratio of the two is the
// figure that matters; the absolute times are the disk's.
//
// The files go to $SC_BENCH_DIR when set, else to the system's temporary folder. Put
// them on the disk the game would use: on a memory file system the sync costs nothing.
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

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

} // namespace

BENCHMARK(BM_RawSqliteUpsertCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PreferenceStoreSave)->Unit(benchmark::kMicrosecond)->UseRealTime();
