#include "platform/prefs/PreferenceFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

namespace sc {

namespace {

// Errors that mean "this file is not a sound database"; anything else (busy, no
// permission, I/O) is a problem with the place, not with the file's contents.
// Only asked about the statements that read the file's header and pages. A plain
// SQLITE_ERROR there is about the content too (a schema format this SQLite does not
// know: "unsupported file format"); busy, locked, I/O and permission errors have
// codes of their own and leave the file alone.
bool meansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

const char* typeName(const PreferenceValue& value) {
    static const char* const names[] = {"int", "float", "string"};
    return names[value.index()];
}

const char* storageName(int storageClass) {
    switch (storageClass) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real";
    case SQLITE_TEXT: return "a text";
    case SQLITE_BLOB: return "a blob";
    default: return "a null";
    }
}

// The file-format write version (header byte 18) of an SQLite file: 1 for a
// rollback journal, 2 for a write-ahead log. SQLite reads a file with any other
// value but refuses to write it, so such a store would never be saved again.
// Returns "" when the header is sound or the file is no SQLite file at all (the
// open itself tells those apart).
std::string headerProblem(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ""; // a FIFO would block the read
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return "";
    if (std::string(header, 16) != std::string("SQLite format 3\0", 16)) return "";
    const int write = static_cast<unsigned char>(header[18]);
    const int read = static_cast<unsigned char>(header[19]);
    if (write == 1 || write == 2 || (read != 1 && read != 2)) return "";
    return "its header's file-format write version (byte 18) is " + std::to_string(write) + ", not 1 or 2";
}

// "file:" URI of a path, for the read-only open (its "?" and "#" would start the
// query or the fragment).
std::string fileUri(const std::string& path) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    std::string uri = "file:";
    static const char hex[] = "0123456789abcdef";
    for (const unsigned char c : ec ? path : absolute) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

} // namespace

void PreferenceFile::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceFile::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

PreferenceFile::~PreferenceFile() = default;

PreferenceFile::OpenResult PreferenceFile::open(const std::string& path) {
    OpenResult result;
    std::unique_ptr<PreferenceFile> file(new PreferenceFile());
    result.status = file->prepare(path, result.problem);
    if (result.status == OpenStatus::Ok) result.file = std::move(file);
    return result;
}

PreferenceFile::OpenStatus PreferenceFile::prepare(const std::string& path, std::string& problem) {
    if (!path.empty()) {
        problem = headerProblem(path);
        if (!problem.empty()) return OpenStatus::Damaged;
    }
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.empty() ? ":memory:" : path.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return OpenStatus::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);

    // The first statements read the header: a file that is not a database fails here.
    if (!path.empty() && (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL"))) {
        problem = lastError();
        return meansDamaged(sqlite3_extended_errcode(raw)) ? OpenStatus::Damaged : OpenStatus::Failed;
    }

    // The full check, not quick_check: only this one compares the table with its key
    // index, and a store whose index disagrees loses writes silently (an upsert that
    // misses the key adds a second row the next run may not read). On a store of a
    // few rows it costs well under a millisecond.
    Statement check = statement("PRAGMA integrity_check(5)");
    const int step = check ? sqlite3_step(check.get()) : sqlite3_extended_errcode(raw);
    if (step != SQLITE_ROW) {
        problem = lastError();
        return meansDamaged(sqlite3_extended_errcode(raw)) ? OpenStatus::Damaged : OpenStatus::Failed;
    }
    if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
        while (sqlite3_step(check.get()) == SQLITE_ROW) verdict += "; " + columnText(check.get(), 0);
        std::replace(verdict.begin(), verdict.end(), '\n', ' '); // one log line
        problem = "integrity check failed: " + verdict;
        return OpenStatus::Damaged;
    }
    check.reset();

    if (const OpenStatus schema = checkSchema(problem, true); schema != OpenStatus::Ok) return schema;

    upsert_ = statement("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    remove_ = statement("DELETE FROM prefs WHERE key = ?1");
    if (!upsert_ || !remove_) {
        problem = lastError();
        return OpenStatus::Failed;
    }
    return OpenStatus::Ok;
}

PreferenceFile::OpenStatus PreferenceFile::checkSchema(std::string& problem, bool mayCreate) {
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    Statement info = statement("PRAGMA table_info(prefs)");
    while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
        columns.push_back(columnText(info.get(), 1));
        if (columns.back() == "key" && sqlite3_column_int(info.get(), 5) == 1) keyIsPrimary = true;
    }
    info.reset();

    if (columns.empty()) {
        Statement count = statement("SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
        if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
            problem = lastError();
            return OpenStatus::Failed;
        }
        if (sqlite3_column_int(count.get(), 0) > 0) {
            problem = "it is a database of another kind (no table 'prefs')";
            return OpenStatus::Damaged;
        }
        count.reset();
        if (!mayCreate) {
            problem = "it holds no table 'prefs'";
            return OpenStatus::Failed;
        }
        if (!exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")) {
            problem = lastError();
            return OpenStatus::Failed;
        }
        return OpenStatus::Ok;
    }

    if (columns != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        problem = "table 'prefs' has the columns (";
        for (size_t i = 0; i < columns.size(); ++i) problem += (i ? ", " : "") + columns[i];
        problem += ") instead of (key primary key, type, value)";
        return OpenStatus::Damaged;
    }
    return OpenStatus::Ok;
}

std::map<std::string, PreferenceValue> PreferenceFile::readOnly(const std::string& path,
                                                                std::vector<std::string>& problems) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    // A plain read-only open first: it sees the write-ahead log of a store another
    // process is writing. In a folder where its companion files ("-shm") can neither
    // be found nor made, that fails, and the file is read as it stands (immutable).
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        PreferenceFile file;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2((fileUri(path) + query).c_str(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        file.db_.reset(raw);
        if (rc != SQLITE_OK) continue;
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 5000);
        std::string problem;
        const OpenStatus schema = file.checkSchema(problem, false);
        const int code = sqlite3_extended_errcode(raw) & 0xff;
        if (schema == OpenStatus::Ok) return file.load(problems);
        if (code != SQLITE_CANTOPEN && code != SQLITE_READONLY) return {}; // nothing to read
    }
    return {};
}

std::map<std::string, PreferenceValue> PreferenceFile::load(std::vector<std::string>& problems) {
    std::map<std::string, PreferenceValue> entries;
    // Row by row through the table, never through the key index: a damaged store is
    // read this way too, and its index is what may be wrong. Should a key appear
    // twice, the row written last wins.
    Statement rows = statement("SELECT key, type, value FROM prefs NOT INDEXED ORDER BY rowid");
    if (!rows) {
        problems.push_back("cannot read the entries: " + lastError());
        return entries;
    }
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string key = columnText(rows.get(), 0);
        const std::string type = columnText(rows.get(), 1);
        const int storage = sqlite3_column_type(rows.get(), 2);
        const sqlite3_int64 integer = sqlite3_column_int64(rows.get(), 2);
        if (type == "int" && storage == SQLITE_INTEGER && integer >= INT_MIN && integer <= INT_MAX) {
            entries[key] = static_cast<int>(integer);
        } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            entries[key] = static_cast<float>(sqlite3_column_double(rows.get(), 2));
        } else if (type == "string" && storage == SQLITE_TEXT) {
            entries[key] = columnText(rows.get(), 2);
        } else if (type != "int" && type != "float" && type != "string") {
            problems.push_back("entry '" + key + "' has the unknown type '" + type + "'");
        } else if (type == "int" && storage == SQLITE_INTEGER) {
            problems.push_back("entry '" + key + "' holds " + std::to_string(integer) +
                               ", too large for an int");
        } else {
            problems.push_back("entry '" + key + "' of type '" + type + "' holds " + storageName(storage) +
                               " value");
        }
    }
    if (rc != SQLITE_DONE) problems.push_back("reading the entries stopped: " + lastError());
    return entries;
}

PreferenceFile::WriteStatus
PreferenceFile::write(bool deleteAll, const std::map<std::string, std::optional<PreferenceValue>>& changes,
                      std::string& error) {
    sqlite3* db = db_.get();
    bool ok = exec("BEGIN IMMEDIATE");
    if (ok && deleteAll) ok = exec("DELETE FROM prefs");
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert_.get() : remove_.get();
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            sqlite3_bind_text(stmt, 2, typeName(*value), -1, SQLITE_STATIC);
            if (const int* i = std::get_if<int>(&*value)) sqlite3_bind_int(stmt, 3, *i);
            if (const float* f = std::get_if<float>(&*value)) sqlite3_bind_double(stmt, 3, *f);
            if (const std::string* s = std::get_if<std::string>(&*value))
                sqlite3_bind_text(stmt, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        if (!ok) error = lastError(); // before reset, which may replace the message
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok) ok = exec("COMMIT");
    if (ok) return WriteStatus::Ok;
    if (error.empty()) error = lastError();
    // Read before the rollback, which sets a code of its own.
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? WriteStatus::Damaged : WriteStatus::Failed;
}

bool PreferenceFile::exec(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

PreferenceFile::Statement PreferenceFile::statement(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return Statement(stmt);
}

std::string PreferenceFile::lastError() const { return sqlite3_errmsg(db_.get()); }

} // namespace sc
