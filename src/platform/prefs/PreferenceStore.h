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
// A file that is not a sound preference store (not a database, another schema, a
// broken page or index, a header SQLite will not write) is never deleted: what it
// still holds is read, it is renamed to "<path>.damaged-<n>" with one error line, and
// a fresh store starts in its place with those entries. A save that finds the file
// corrupt does the same and writes every entry the run holds into the fresh file.
//
// One process at a time keeps a store: open() takes an exclusive advisory lock
// (flock on "<path>.lock") held until close(). A second process, or a store in a
// place this user cannot write (read-only folder or file, read-only mount), is read
// as it is and kept read-only on purpose: one warning line at open, and its sets stay
// in memory. A save that fails (disk full, the file turned read-only) is logged once
// per run; its changes stay pending and go with the next save that works.
// The class locks itself, so any thread may call it.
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
    // Where this run's sets go.
    enum class Keeping {
        File,      // saved into the file
        Temporary, // nowhere, on purpose (--fresh)
        ReadOnly,  // nowhere, on purpose: the file is held by another process or cannot be written
        Nowhere,   // nowhere, because the file could not be used (logged at open)
    };

    // Opens the store at `path`, creating it and its parent folders when missing.
    // Never fails: when the file cannot be used at all, the error is logged and a
    // store that saves nowhere (Keeping::Nowhere) is returned, with whatever entries
    // could still be read.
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

    // Commits every pending change in one transaction. On failure the error is logged
    // (the first time in the run), the file keeps what it had and the changes stay
    // pending; returns false. A store that keeps nothing on purpose (Temporary,
    // ReadOnly) returns true.
    bool save();
    // Saves and closes the file; later sets stay in memory only. Safe to call twice.
    void close();

    // Every entry as the game reads it, saved or pending.
    std::map<std::string, PreferenceValue> snapshot() const;
    // The file, or "" for a store kept in memory (Temporary, Nowhere).
    const std::string& path() const { return path_; }
    Keeping keeping() const { return keeping_; }
    bool hasUnsavedChanges() const;
    // True when sets of this run are not in the file although they were meant to be:
    // the last save failed, or the file could not be used. Never for a store that
    // keeps nothing on purpose.
    bool lostChanges() const;

private:
    PreferenceStore(Log& log, Keeping keeping, std::string path, std::unique_ptr<PreferenceFile> file,
                    std::map<std::string, PreferenceValue> entries, int lockFd = -1);
    static std::unique_ptr<PreferenceStore> nowhere(Log& log,
                                                    std::map<std::string, PreferenceValue> entries = {});
    static std::unique_ptr<PreferenceStore> readOnly(Log& log, const std::string& path,
                                                     const std::string& why);
    void setValue(const std::string& key, PreferenceValue value);
    bool saveLocked();
    // The file turned out corrupt while saving: set it aside and write every entry
    // the run holds into a fresh one. Returns whether they were written.
    bool replaceDamagedFile(const std::string& problem);
    void reportSaveFailure(const std::string& error);

    Log& log_;
    const Keeping keeping_;
    const std::string path_;
    int lockFd_; // the flock on "<path>.lock", or -1
    bool failureReported_ = false;
    mutable std::mutex mutex_;
    std::unique_ptr<PreferenceFile> file_;           // none once closed
    std::map<std::string, PreferenceValue> entries_; // what reads see: saved + pending
    // Keys changed since the last save: the new value, or none for a deletion.
    std::map<std::string, std::optional<PreferenceValue>> pending_;
    bool pendingDeleteAll_ = false;
};

} // namespace sc
