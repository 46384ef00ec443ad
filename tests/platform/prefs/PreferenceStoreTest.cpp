/*
 * Checks that typed settings survive in a SQLite file, and that a table of best results can share
 * that file. Most tests open a store, change it, save or close it, then open the file again and
 * compare what comes back. Faults are produced for real, by raw SQL, overwritten bytes, a killed
 * child process or a file-size limit, and the captured log lines are checked as part of the
 * behaviour. An open store holds a lock on its file, so a test has to close one store before it
 * opens the next, unless the clash itself is being tested.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/prefs/BestResults.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder of its own and a silent log that records its lines. The
// members are public because the damage functions are plain function pointers that receive the
// fixture as an argument.
class PreferenceStoreTest : public testing::Test {
public: // the damage cases below reach the file through the fixture
    void SetUp() override {
        log.setConsole(false);
        log.setCapture(true);
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "sc-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The "nested" folder is deliberately not created here: opening a store has to make it.
        // Tests that write the file before any store has been opened must create the folder
        // themselves.
        path = (folder / "nested" / "prefs.sqlite3").string();
    }
    // Removing the whole folder also takes the moved-aside copies and SQLite's side files with it.
    void TearDown() override { fs::remove_all(folder); }

    // The caller owns the store, and its destructor saves and releases the file. Calling this
    // while another store is alive on the same path gives a read-only one.
    std::unique_ptr<sc::PreferenceStore> open() { return sc::PreferenceStore::open(path, log); }

    // Runs raw SQL against the file, as another program (or a broken disk) would.
    void rawSql(const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it. sqlite3_open
        // creates a missing file but not a missing folder.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The text is copied before SQLite's buffer is freed, and the result is checked last,
        // because a failing ASSERT returns at once and would skip the clean-up.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    sc::Log log;
    fs::path folder;
    std::string path;
};

TEST_F(PreferenceStoreTest, SavedEntriesComeBackWithTheirTypesAndExactValues) {
    const float awkward = 0.1f + 1e-7f; // not a short decimal: must come back bit for bit
    {
        auto store = open();
        store->setInt("Level", 12);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
        // the plain literal would have a wider type.
        store->setInt("Negative", -2147483647 - 1);
        store->setFloat("Volume", awkward);
        // The explicit length carries the text past its embedded NUL: 29 characters, the NUL,
        // "end" and the literal's closing NUL make 34. The quotes and the SQL inside would break a
        // store that pasted values into its statements.
        store->setString("Name", std::string("Unit '7'; DROP TABLE prefs;--\0end", 34));
        store->setString("", "empty key");
        EXPECT_TRUE(store->save());
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Level", 0), 12);
    EXPECT_EQ(store->getInt("Negative", 0), -2147483647 - 1);
    EXPECT_EQ(store->getFloat("Volume", 0), awkward);
    EXPECT_EQ(store->getString("Name", ""), std::string("Unit '7'; DROP TABLE prefs;--\0end", 34));
    EXPECT_EQ(store->getString("", ""), "empty key");
    EXPECT_EQ(store->snapshot().size(), 5u);
    // Neither the first open, which creates the file, nor the second may log anything.
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeyOrAnotherTypeGivesTheDefault) {
    auto store = open();
    store->setInt("i", 3);
    store->setFloat("f", 2.5f);
    store->setString("s", "text");

    EXPECT_EQ(store->getInt("missing", 7), 7);
    // Numbers are not converted: the float 2.5 read as an int gives the default 7, not 2.
    EXPECT_EQ(store->getInt("f", 7), 7);
    EXPECT_EQ(store->getInt("s", 7), 7);
    EXPECT_EQ(store->getFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(store->getFloat("s", -1.5f), -1.5f);
    EXPECT_EQ(store->getString("i", "def"), "def");
    EXPECT_EQ(store->getString("f", "def"), "def");
    // A set of another type replaces the entry and its type.
    store->setString("i", "now text");
    EXPECT_EQ(store->getInt("i", 7), 7);
    EXPECT_EQ(store->getString("i", ""), "now text");
}

TEST_F(PreferenceStoreTest, ReadsSeePendingChangesAndSaveCommitsThemAll) {
    auto store = open();
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->save();

    // The three pending changes differ in kind: an overwrite, a deletion and a new key. Together
    // they leave two entries, a and c.
    store->setInt("a", 10);
    store->deleteKey("b");
    store->setString("c", "new");
    EXPECT_EQ(store->getInt("a", 0), 10);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_TRUE(store->hasUnsavedChanges());
    const auto snapshot = store->snapshot();
    EXPECT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(std::get<int>(snapshot.at("a")), 10);
    EXPECT_EQ(std::get<std::string>(snapshot.at("c")), "new");
    ASSERT_TRUE(store->save());
    // The store is closed before the file is reopened, so the checks below read what was written
    // to disk and not this object's memory.
    store.reset();

    store = open();
    EXPECT_EQ(store->getInt("a", 0), 10);
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getString("c", ""), "new");

    store->deleteAll();
    store->setInt("after", 1); // a set after deleteAll survives it
    EXPECT_FALSE(store->hasKey("a"));
    store->save();
    store.reset();
    store = open();
    // A size of one shows that deleteAll also removed "c", which had been committed by an earlier
    // store.
    EXPECT_EQ(store->snapshot().size(), 1u);
    EXPECT_EQ(store->getInt("after", 0), 1);
}

TEST_F(PreferenceStoreTest, NormalQuitSavesPendingChanges) {
    {
        auto store = open();
        store->setInt("Coins", 40);
    } // destructor = normal quit
    auto store = open();
    EXPECT_EQ(store->getInt("Coins", 0), 40);
    store->setInt("Coins", 41);
    store->close();
    store->close(); // harmless twice
    // The object still exists here but is closed, so the temporary store can read the file and
    // must find the 41 that close() wrote.
    EXPECT_EQ(open()->getInt("Coins", 0), 41);
}

TEST_F(PreferenceStoreTest, KilledProcessKeepsOnlyWhatWasSaved) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end through _exit or the signal. If it returned into GoogleTest it would run
    // the remaining tests a second time and delete the folder the parent still uses.
    if (child == 0) {
        sc::Log childLog;
        childLog.setConsole(false);
        auto store = sc::PreferenceStore::open(path, childLog);
        store->setInt("saved", 1);
        // GoogleTest checks in the child would not reach the parent, so a failed save is passed on
        // as exit code 3, which the parent's message below prints.
        if (!store->save()) ::_exit(3);
        store->setInt("unsaved", 2);
        store->setInt("saved", 99); // a later change to a saved key is lost too
        // SIGKILL cannot be caught, so no destructor runs and the normal save on quit does not
        // happen.
        std::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    // Waiting also makes sure that the child is gone, and its hold on the file with it, before the
    // parent opens the store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = open();
    EXPECT_EQ(store->getInt("saved", 0), 1);
    EXPECT_FALSE(store->hasKey("unsaved"));
    // An empty log also shows that the dead process left no lock behind, since a file in use is
    // reported with a warning.
    EXPECT_TRUE(log.captured().empty());
}

// Each case damages the file in its own way; the store must move it aside intact,
// say so in one error line and start fresh.
struct Damage {
    // Also used as the test's name suffix, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    // Lambdas without captures convert to this pointer type; what they need from the test they
    // reach through the fixture.
    void (*damage)(PreferenceStoreTest& t);
    const char* problem; // part of the error line
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFileTest : public PreferenceStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    {
        auto store = open();
        store->setInt("old", 1);
    }
    GetParam().damage(*this);
    // Size and content are recorded before the store sees the damaged file, so that the moved copy
    // can be compared byte for byte.
    const auto damagedSize = fs::file_size(path);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string damagedBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    auto store = open();
    const std::string movedTo = path + ".damaged-1";
    // This has to be an ASSERT because the next line indexes the first entry.
    ASSERT_EQ(log.captured().size(), 1u);
    const sc::LogLine line = log.captured()[0];
    EXPECT_EQ(line.level, sc::LogLevel::Error);
    EXPECT_NE(line.text.find("'" + path + "'"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(GetParam().problem), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("moved it to '" + movedTo + "'"), std::string::npos) << line.text;

    ASSERT_TRUE(fs::exists(movedTo));
    EXPECT_EQ(fs::file_size(movedTo), damagedSize);
    std::ifstream moved(movedTo, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(moved)), std::istreambuf_iterator<char>()),
              damagedBytes);

    EXPECT_FALSE(store->hasKey("old"));
    store->setInt("new", 5);
    ASSERT_TRUE(store->save());
    store.reset();
    EXPECT_EQ(open()->getInt("new", 0), 5);
    // The count is still one: the replacement file opens without another complaint.
    EXPECT_EQ(log.captured().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    testing::Values(Damage{"Garbage",
                           [](PreferenceStoreTest& t) {
                               std::ofstream out(t.path, std::ios::binary | std::ios::trunc);
                               // The bytes follow a fixed pattern, 11, 48, 85 and so on, so each
                               // run sees the same garbage. The first one already differs from the
                               // "S" that a SQLite file starts with.
                               for (int i = 0; i < 3000; ++i) out.put(static_cast<char>((i * 37 + 11) % 256));
                           },
                           "not a database"},
                    Damage{"OtherSchema",
                           [](PreferenceStoreTest& t) {
                               // The result is a sound SQLite database that lacks the expected
                               // table, so the refusal has to come from the store's own check of
                               // the schema.
                               t.rawSql("DROP TABLE prefs; CREATE TABLE scores (who TEXT, points INTEGER)");
                           },
                           "no table 'prefs'"},
                    Damage{"WrongColumns",
                           [](PreferenceStoreTest& t) {
                               t.rawSql("DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY, v)");
                           },
                           "table 'prefs' has the columns (key, v)"},
                    // A sound header whose schema format number (offset 44) no SQLite knows.
                    Damage{"UnknownSchemaFormat",
                           [](PreferenceStoreTest& t) {
                               // Opening for both input and output keeps the existing content;
                               // output alone would truncate the file, and the header would be
                               // lost.
                               std::fstream f(t.path, std::ios::binary | std::ios::in | std::ios::out);
                               f.seekp(44);
                               // The length is given because the literal starts with NUL bytes.
                               // SQLite stores header numbers with the high byte first, so these
                               // four bytes read as 5.
                               f.write("\0\0\0\x05", 4);
                           },
                           "unsupported file format"}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

// The key index of "prefs" swapped with another table's: quick_check passes such a
// file, and upserts that miss the key would add rows the next run may not read.
constexpr const char* swapIndexes =
    "CREATE TABLE spare (key TEXT PRIMARY KEY NOT NULL); INSERT INTO spare VALUES ('other');"
    "PRAGMA writable_schema=ON;"
    "CREATE TEMP TABLE roots AS SELECT name, rootpage FROM sqlite_master WHERE name LIKE "
    "'sqlite_autoindex_%';"
    "UPDATE sqlite_master SET rootpage = (SELECT r.rootpage FROM roots r WHERE r.name <> sqlite_master.name)"
    " WHERE name LIKE 'sqlite_autoindex_%'";

TEST_F(PreferenceStoreTest, DamagedFileThatStillReadsKeepsItsEntriesInTheFreshStore) {
    {
        auto store = open();
        store->setInt("Coins", 300);
        store->setString("Name", "Unit 7");
    }
    // The script first copies both index root pages into a temporary table, so each update reads
    // the original numbers and the two indexes really trade places. The store above is closed by
    // then, and its two entries are in the file.
    rawSql(swapIndexes);

    auto store = open();
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("integrity check failed"), std::string::npos) << errors[0];
    // The count in the message covers "Coins" and "Name", the entries rescued from the damaged
    // file.
    EXPECT_NE(errors[0].find("with the 2 entries it still held"), std::string::npos) << errors[0];
    EXPECT_TRUE(fs::exists(path + ".damaged-1"));
    EXPECT_EQ(store->getInt("Coins", 0), 300);
    store->setInt("Coins", 301);
    // The destructor saves the 301, so the next open shows that the fresh file accepts updates to
    // a rescued entry.
    store.reset();

    store = open(); // the fresh file is sound and holds both entries
    EXPECT_EQ(store->getInt("Coins", 0), 301);
    EXPECT_EQ(store->getString("Name", ""), "Unit 7");
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error).size(), 1u);
}

TEST_F(PreferenceStoreTest, SaveThatFindsTheFileCorruptWritesEveryEntryIntoAFreshOne) {
    auto store = open();
    store->setInt("Loaded", 1);
    ASSERT_TRUE(store->save());
    store->setInt("Pending", 2); // set, not yet saved
    // While the store is open, its key index is pointed at a table's page: the next
    // write through it finds the file corrupt.
    rawSql("CREATE TABLE spare (n INTEGER); PRAGMA writable_schema=ON;"
           "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master WHERE name = 'spare')"
           " WHERE name = 'sqlite_autoindex_prefs_1'");
    // A second connection raises the schema version, which makes the store's open connection drop
    // its cached schema and read the altered one. With a version of 7, for instance, the statement
    // built here sets 8.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &version, nullptr);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    const std::string bump = "PRAGMA schema_version = " + std::to_string(sqlite3_column_int(version, 0) + 1);
    // The query is finalized before the write so that its read is no longer open on this
    // connection.
    sqlite3_finalize(version);
    sqlite3_exec(db, bump.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);

    store->setInt("Loaded", 10);
    // The save counts as a success although the file was corrupt: the store moves it aside and
    // writes its entries to a new file within the same call.
    EXPECT_TRUE(store->save());
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("turned out damaged while saving"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("moved it to '" + path + ".damaged-1'"), std::string::npos) << errors[0];
    EXPECT_FALSE(store->lostChanges());
    store.reset();

    store = open();
    EXPECT_EQ(store->getInt("Loaded", 0), 10);
    // "Pending" was never in the old file, so it can only have come from the store's memory.
    EXPECT_EQ(store->getInt("Pending", 0), 2);
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error).size(), 1u);
}

TEST_F(PreferenceStoreTest, SecondStoreOnOneFileReadsItButKeepsNothing) {
    auto first = open();
    first->setInt("Coins", 300);
    ASSERT_TRUE(first->save());

    // Both stores live in one process, so the lock has to tell two openings apart and not merely
    // two processes.
    auto second = open();
    EXPECT_EQ(second->keeping(), sc::PreferenceStore::Keeping::ReadOnly);
    EXPECT_EQ(second->getInt("Coins", 0), 300);
    // The change is accepted in memory but must not reach the file; the third store below finds
    // 301, not 600.
    second->setInt("Coins", 600);
    EXPECT_TRUE(second->save()); // read-only on purpose: not a failed save
    EXPECT_FALSE(second->lostChanges());
    const auto warnings = log.capturedTexts(sc::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("in use by another Siren City"), std::string::npos) << warnings[0];
    second.reset();

    first->setInt("Coins", 301);
    // The destructor also saves the pending 301 before the file is free for the next store.
    first.reset(); // closing releases the lock
    auto third = open();
    EXPECT_EQ(third->keeping(), sc::PreferenceStore::Keeping::File);
    EXPECT_EQ(third->getInt("Coins", 0), 301);
}

TEST_F(PreferenceStoreTest, FailedSavesAreLoggedOnceAndTheChangesWaitForTheNextSave) {
    open()->setInt("Coins", 5);
    auto store = open();
    // A file-size limit makes the write-ahead log's growth fail, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write that exceeds the limit
    // fails with an error the store can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
    // restored without special rights.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 200 KiB cannot fit under the 64 KiB limit, so the save has to fail whatever else is pending.
    store->setString("Big", std::string(200 * 1024, 'x'));
    // The results are kept in variables and checked after the limit is lifted, so that nothing the
    // checks write is subject to it.
    const bool first = store->save();
    store->setInt("Coins", 6);
    const bool second = store->save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(store->lostChanges());
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    // Two saves failed but one line is expected: repeated failures must not fill the log.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 looks at the start of the string alone, so this tests for a prefix.
    EXPECT_EQ(errors[0].rfind("Preferences file '" + path + "': saving failed (", 0), 0u) << errors[0];
    EXPECT_TRUE(store->save()); // room again: everything pending goes
    EXPECT_FALSE(store->lostChanges());
    store.reset();
    // "Coins" was 5 in the file and was set to 6 between the failed saves, so 6 shows that a
    // change made after a failure is kept too.
    EXPECT_EQ(open()->getInt("Coins", 0), 6);
}

TEST_F(PreferenceStoreTest, SecondDamagedFileGetsTheNextFreeName) {
    fs::create_directories(fs::path(path).parent_path());
    for (int round = 1; round <= 2; ++round) {
        {
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before the store opens. In round 2 it overwrites the fresh file that round 1 left.
            std::ofstream(path, std::ios::trunc)
                << "definitely not sqlite, round " << round << std::string(600, '!');
        }
        // Opening alone triggers the move; the store is closed at once so that the next round can
        // write to the path.
        open().reset();
        EXPECT_TRUE(fs::exists(path + ".damaged-" + std::to_string(round)));
    }
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error).size(), 2u);
}

TEST_F(PreferenceStoreTest, MalformedEntriesAreReportedAndSkipped) {
    open()->setInt("good", 1);
    // Each row breaks a different rule: an unknown type name, a number beyond the range of int
    // (4294967296 is 2^32) and text stored under an int type.
    rawSql("INSERT INTO prefs VALUES ('odd', 'bool', 1), ('wide', 'int', 4294967296), ('text', 'int', 'x')");

    auto store = open();
    EXPECT_EQ(store->getInt("good", 0), 1);
    EXPECT_FALSE(store->hasKey("odd"));
    EXPECT_FALSE(store->hasKey("wide"));
    EXPECT_FALSE(store->hasKey("text"));
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    // One error per bad row, while "good" stays readable: a malformed entry costs that entry and
    // not the others.
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& e : errors) EXPECT_EQ(e.rfind("Preferences file '" + path + "': entry '", 0), 0u) << e;
}

TEST_F(PreferenceStoreTest, TemporaryStoreStartsEmptyAndLeavesNothingBehind) {
    open()->setInt("real", 1);
    auto temp = sc::PreferenceStore::openTemporary(log);
    EXPECT_FALSE(temp->hasKey("real"));
    temp->setInt("x", 2);
    EXPECT_TRUE(temp->save());
    EXPECT_EQ(temp->getInt("x", 0), 2);
    EXPECT_EQ(temp->path(), "");
    temp.reset();
    // The real file still holds its single entry, so the temporary store's "x" did not end up
    // there.
    EXPECT_EQ(open()->snapshot().size(), 1u);
}

TEST_F(PreferenceStoreTest, UnusableFolderFallsBackToMemoryWithAnError) {
    { std::ofstream(folder / "blocker") << "a file where a folder should be"; }
    // "blocker" is a regular file, so no folder of that name can be made and the open has to fall
    // back.
    auto store = sc::PreferenceStore::open((folder / "blocker" / "prefs.sqlite3").string(), log);
    store->setInt("k", 1);
    EXPECT_EQ(store->getInt("k", 0), 1);
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("blocker"), std::string::npos) << errors[0];
}

TEST(PreferenceStorePath, FollowsXdgDataHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied because later setenv calls may invalidate the pointers from getenv.
    // The pointers themselves are used afterwards just to tell an unset variable from an empty
    // one.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(sc::PreferenceStore::defaultPath(), "/data/x/sirencity/prefs.sqlite3");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/p", 1);
    // A relative XDG_DATA_HOME is passed over in favour of HOME, giving the same result as leaving
    // it unset, which is checked next.
    EXPECT_EQ(sc::PreferenceStore::defaultPath(), "/home/p/.local/share/sirencity/prefs.sqlite3");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(sc::PreferenceStore::defaultPath(), "/home/p/.local/share/sirencity/prefs.sqlite3");

    // The environment belongs to the whole process, so it is put back for the tests that follow. A
    // variable that was unset is removed again, not set to an empty string.
    savedXdg ? ::setenv("XDG_DATA_HOME", xdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

} // namespace

namespace {

using BestResultsTest = PreferenceStoreTest;

TEST_F(BestResultsTest, KeepsTheBetterResultInItsOwnTableBesideThePreferences) {
    {
        auto store = open();
        store->setInt("UnlockLevels", 3);
        store->save();
        // The results are opened on the same path while the preference store is still open, so the
        // two have to share the file.
        auto best = sc::BestResults::open(store->path(), log);
        // offer returns true when the result is taken. With 40.5 stored, 12 is refused and 60
        // replaces it, so the larger value wins; "GamePlay1" is compared with nothing because its
        // name differs.
        EXPECT_TRUE(best->offer({7, "GamePlay", 40.5, 2}));
        EXPECT_FALSE(best->offer({7, "GamePlay", 12, 1})) << "a worse time keeps the best";
        EXPECT_TRUE(best->offer({7, "GamePlay1", 12, 1})) << "another scene has its own row";
        EXPECT_TRUE(best->offer({7, "GamePlay", 60, 3}));
        EXPECT_EQ(store->snapshot().size(), 1u) << "the preferences list no results";
    }
    auto store = open();
    EXPECT_EQ(store->getInt("UnlockLevels"), 3) << "the file is still a preference store";
    auto best = sc::BestResults::open(store->path(), log);
    const auto rows = best->all();
    // Four offers leave two rows, because the 60 replaced the 40.5 in the row for "GamePlay".
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "GamePlay");
    EXPECT_DOUBLE_EQ(rows[0].value, 60);
    EXPECT_EQ(rows[0].grade, 3);
    // The same name under another number has no entry, so both parts make up the key.
    EXPECT_FALSE(best->get(8, "GamePlay"));
}

TEST_F(BestResultsTest, AFileThatIsNoPreferenceStoreIsLeftAloneAndResultsStayInMemory) {
    // sqlite3_open does not create folders, and no store has been opened yet to make this one.
    fs::create_directories(folder / "nested");
    rawSql("CREATE TABLE other (x)");
    auto best = sc::BestResults::open(path, log);
    // The offer is still accepted and can be read back, although the file is not used for it.
    EXPECT_TRUE(best->offer({1, "GamePlay", 5, 1}));
    EXPECT_TRUE(best->get(1, "GamePlay"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // The file is inspected through a separate connection: a count of 0 shows that neither the
    // open nor the offer added a table to the foreign database.
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'best_results'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 0);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

} // namespace
