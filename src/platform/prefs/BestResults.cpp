/*
 * Keeps the highest value and best grade for each number and name in an SQLite table. open() runs
 * prepare() on the given file and, should that fail, once more on a database in memory, so the
 * caller gets an object either way. offer() reads the kept row through get() and writes only when
 * the new one beats it. Statements live no longer than the call that prepared them, so none is
 * open when db_ closes.
 */
#include "platform/prefs/BestResults.h"

#include <sqlite3.h>

#include "platform/log/Log.h"

namespace sc {

namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// When the SQL cannot be prepared, SQLite leaves `raw` null and the result is empty, so callers
// test it before binding or stepping.
Statement prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

// The column indexes follow the order number, name, value, grade in the SELECTs of get() and
// all(); change them together.
BestResults::Row rowOf(sqlite3_stmt* s) {
    BestResults::Row r;
    r.number = sqlite3_column_int(s, 0);
    const unsigned char* text = sqlite3_column_text(s, 1);
    r.name = text ? reinterpret_cast<const char*>(text) : "";
    r.value = sqlite3_column_double(s, 2);
    r.grade = sqlite3_column_int(s, 3);
    return r;
}

constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS best_results (number INTEGER NOT NULL, name TEXT NOT "
    "NULL, value REAL NOT NULL, grade INTEGER NOT NULL, PRIMARY KEY (number, name))";

} // namespace

void BestResults::DbCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

BestResults::~BestResults() = default;

std::unique_ptr<BestResults> BestResults::open(const std::string& path, Log& log) {
    std::unique_ptr<BestResults> table(new BestResults(log));
    if (!table->prepare(path)) {
        // The message is built before the reset below, because sqlite3_errmsg() reads it from the
        // connection.
        log.error("BestResults: cannot keep the best results in " + path + ": " +
                  (table->db_ ? sqlite3_errmsg(table->db_.get()) : std::string("cannot open it")) +
                  "; they are kept for this run only");
        table->db_.reset();
        table->prepare("");
    }
    return table;
}

bool BestResults::prepare(const std::string& path) {
    sqlite3* raw = nullptr;
    // Never creates the file: the preference store has made it, with its own table.
    const int flags = path.empty() ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &raw, flags, nullptr);
    // Owned before `rc` is checked: a failed open can still hand back a connection, which must be
    // closed and which holds the error text for open().
    db_.reset(raw);
    if (rc != SQLITE_OK) return false;
    sqlite3_busy_timeout(raw, 5000);
    if (!path.empty()) {
        Statement prefs =
            prepared(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
        if (!prefs || sqlite3_step(prefs.get()) != SQLITE_ROW || sqlite3_column_int(prefs.get(), 0) != 1)
            return false;
        // This setting belongs to a connection, not to the file, so the preference store's own
        // setting does not reach this one.
        if (sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return sqlite3_exec(raw, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<BestResults::Row> BestResults::get(int number, const std::string& name) const {
    Statement s =
        prepared(db_.get(), "SELECT number, name, value, grade FROM best_results WHERE number = ?1 AND "
                            "name = ?2");
    if (!s) return std::nullopt;
    sqlite3_bind_int(s.get(), 1, number);
    sqlite3_bind_text(s.get(), 2, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return rowOf(s.get());
}

bool BestResults::offer(const Row& row) {
    // With 120 and grade 2 kept, 119 with grade 5 and 120 with grade 2 are refused, while 120 with
    // grade 3 goes on to be written.
    if (auto kept = get(row.number, row.name))
        if (kept->value > row.value || (kept->value == row.value && kept->grade >= row.grade)) return false;
    Statement s =
        prepared(db_.get(), "INSERT INTO best_results (number, name, value, grade) VALUES (?1, ?2, ?3, "
                            "?4) ON CONFLICT (number, name) DO UPDATE SET value = excluded.value, "
                            "grade = excluded.grade");
    if (!s) return false;
    sqlite3_bind_int(s.get(), 1, row.number);
    sqlite3_bind_text(s.get(), 2, row.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(s.get(), 3, row.value);
    sqlite3_bind_int(s.get(), 4, row.grade);
    // Without a BEGIN the step also commits, so a failed commit shows up here too.
    if (sqlite3_step(s.get()) != SQLITE_DONE) {
        log_.error(std::string("BestResults: cannot store a result: ") + sqlite3_errmsg(db_.get()));
        return false;
    }
    return true;
}

std::vector<BestResults::Row> BestResults::all() const {
    std::vector<Row> rows;
    Statement s =
        prepared(db_.get(), "SELECT number, name, value, grade FROM best_results ORDER BY number, name");
    while (s && sqlite3_step(s.get()) == SQLITE_ROW) rows.push_back(rowOf(s.get()));
    return rows;
}

} // namespace sc
