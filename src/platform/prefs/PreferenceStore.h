#pragma once
// The player's preferences: typed key-value entries (int, float, string) kept in one
// SQLite file.
//
// Sets land in memory first and every read sees them at once; save() writes all of
// them in one transaction, durable when it returns (write-ahead log with full sync,
// so a saved value survives a killed process and a power loss). Unsaved sets are lost
// if the process dies, and saved by close() and the destructor on a normal quit.
// Deleting a key or everything is pending in the same way until save().
//
// A file that is not a preference store (not a database, another schema, a broken
// page) is never deleted: it is renamed to "<path>.damaged-<n>" with one error line,
// and a fresh store starts in its place. One store per file and process; the class
// locks itself, so any thread may call it.
#include "platform/prefs/PreferenceFile.h"
#include "platform/prefs/PreferenceValue.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sc {

class Log;

class PreferenceStore {
public:
    // Opens the store at `path`, creating it and its parent folders when missing.
    // Never fails: when the file cannot be used at all, the error is logged and an
    // in-memory store that saves nowhere is returned.
    static std::unique_ptr<PreferenceStore> open(const std::string& path, Log& log);
    // An empty store that keeps nothing once closed (the game's --fresh).
    static std::unique_ptr<PreferenceStore> openTemporary(Log& log);
    // $XDG_DATA_HOME/sirencity/prefs.sqlite3, else ~/.local/share/sirencity/prefs.sqlite3.
    static std::string defaultPath();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore(); // close()

    // The default when the key is absent or holds another type.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0.0f) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    bool hasKey(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Commits every pending change in one transaction. On failure the error is logged,
    // the file keeps what it had and the changes stay pending; returns false.
    bool save();
    // Saves and closes the file; later sets stay in memory only. Safe to call twice.
    void close();

    // Every entry as the game reads it, saved or pending.
    std::map<std::string, PreferenceValue> snapshot() const;
    // The file, or "" for a store kept in memory.
    const std::string& path() const { return path_; }
    bool hasUnsavedChanges() const;

private:
    PreferenceStore(Log& log, std::string path, std::unique_ptr<PreferenceFile> file,
                    std::map<std::string, PreferenceValue> entries);
    static std::unique_ptr<PreferenceStore> inMemory(Log& log);
    void setValue(const std::string& key, PreferenceValue value);
    bool saveLocked();

    Log& log_;
    const std::string path_;
    mutable std::mutex mutex_;
    std::unique_ptr<PreferenceFile> file_;           // none once closed
    std::map<std::string, PreferenceValue> entries_; // what reads see: saved + pending
    // Keys changed since the last save: the new value, or none for a deletion.
    std::map<std::string, std::optional<PreferenceValue>> pending_;
    bool pendingDeleteAll_ = false;
};

} // namespace sc
