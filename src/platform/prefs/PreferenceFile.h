#pragma once
// The SQLite side of the preference store: one table
//     prefs(key TEXT PRIMARY KEY, type TEXT ('int' | 'float' | 'string'), value)
// in a write-ahead-logged file with full sync, so a committed write survives a
// killed process and a power loss. Checks a file on open (database, integrity,
// schema), reads every entry, and writes a batch of changes in one transaction.
// Not locked: PreferenceStore serialises its calls. Keys and values are always bound
// as statement parameters.
#include "platform/prefs/PreferenceValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sc {

class PreferenceFile {
public:
    enum class OpenStatus {
        Ok,
        Damaged, // the file is there but is not a preference store: move it aside
        Failed,  // the file cannot be used (permissions, busy, I/O): leave it alone
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::Failed;
        std::unique_ptr<PreferenceFile> file; // set when Ok
        std::string problem;                  // what was wrong otherwise
    };
    // `path` "" keeps the table in memory.
    static OpenResult open(const std::string& path);
    // What the file at `path` still holds, read through a read-only connection that
    // never writes it: the entries of a damaged store before it is moved aside, or of
    // a store this run may not write. Empty when it holds no readable 'prefs' table;
    // a row that cannot be used is left out with a line in `problems`.
    static std::map<std::string, PreferenceValue> readOnly(const std::string& path,
                                                           std::vector<std::string>& problems);

    ~PreferenceFile();
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;

    // Every well-formed entry. A row whose type is unknown or whose value does not
    // fit its type is left out, with a line in `problems` naming its key.
    std::map<std::string, PreferenceValue> load(std::vector<std::string>& problems);

    enum class WriteStatus {
        Ok,
        Damaged, // SQLite found the file corrupt while writing: move it aside
        Failed,  // anything else (disk full, read-only, I/O); the file is as it was
    };
    // One transaction: everything goes first when `deleteAll`, then each change is
    // written (a value) or removed (none). On failure nothing is written and
    // `error` says why.
    WriteStatus write(bool deleteAll, const std::map<std::string, std::optional<PreferenceValue>>& changes,
                      std::string& error);

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    PreferenceFile() = default;
    OpenStatus prepare(const std::string& path, std::string& problem);
    // `mayCreate`: an empty database gets the table.
    OpenStatus checkSchema(std::string& problem, bool mayCreate);
    bool exec(const char* sql);
    Statement statement(const char* sql);
    std::string lastError() const;

    // Declared first so that it is destroyed last, after the statements.
    std::unique_ptr<sqlite3, DbCloser> db_;
    Statement upsert_;
    Statement remove_;
};

} // namespace sc
