#pragma once
// Best results, kept in the preference store's file in a table of their own,
//     best_results(number INTEGER, name TEXT, value REAL, grade INTEGER,
//                  PRIMARY KEY (number, name))
// beside the preferences and apart from them: PreferenceStore never lists these rows.
// A row is replaced only by a better value (higher), or by the same value with a
// better grade. Each write is its own transaction, committed before offer() returns.
// Path "" keeps the table in memory (a store that keeps nothing).
//
// The file stays a preference store: the table is only made in a file that already
// holds the preferences' table, and a failure to open or write is logged, never
// thrown; the results are then kept in memory for the run.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace sc {

class Log;

class BestResults {
public:
    struct Row {
        int number = 0;
        std::string name;
        double value = 0;
        int grade = 0;
    };

    static std::unique_ptr<BestResults> open(const std::string& path, Log& log);
    ~BestResults();
    BestResults(const BestResults&) = delete;
    BestResults& operator=(const BestResults&) = delete;

    std::optional<Row> get(int number, const std::string& name) const;
    // Stores the row when it beats what is kept (or nothing is); returns whether it did.
    bool offer(const Row& row);
    // Every row, by number then name.
    std::vector<Row> all() const;

private:
    explicit BestResults(Log& log) : log_(log) {}
    bool prepare(const std::string& path);

    Log& log_;
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, DbCloser> db_;
};

} // namespace sc
