/*
 * Answers reads from a map in memory and carries changes to an SQLite file in batches. Setters and
 * deletes change entries_ at once and queue the same change in pending_, which saveLocked() hands
 * to PreferenceFile::write() and clears when it succeeds. open() settles how the store keeps
 * things: a writable file, a read-only view of one it may not write or that another process has
 * locked, or memory alone. mutex_ guards the maps and the file; saveLocked() and the helpers it
 * calls expect it to be held already. close() saves, then lets go of the file and of the lock.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace sc {

namespace fs = std::filesystem;

namespace {

constexpr const char* notSaved = "; preferences will not be saved this run";

// Renames the damaged file and its companions ("-wal", "-shm", "-journal": a stale
// log must not be replayed into the fresh store) to the first free
// "<path>.damaged-<n>". Returns the new name, or "" with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
    // The empty suffix is the database file itself, so each loop over this list covers it as well.
    static const char* const companions[] = {"", "-wal", "-shm", "-journal"};
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        bool free = true;
        for (const char* suffix : companions) {
            std::error_code ec;
            // All four names must be free, because a rename silently replaces an existing target:
            // a leftover "<path>.damaged-1-wal" alone moves the search on to 2. A name that cannot
            // be checked counts as taken.
            if (fs::exists(target + suffix, ec) || ec) free = false;
        }
        if (!free) continue;
        for (const char* suffix : companions) {
            std::error_code ec;
            if (!fs::exists(path + suffix, ec)) continue;
            fs::rename(path + suffix, target + suffix, ec);
            if (ec) {
                error = ec.message();
                return "";
            }
        }
        return target;
    }
    error = "no free name";
    return "";
}

// Makes a new file's directory entry durable: its folder is synced once after
// the file is created.
void syncFolder(const fs::path& folder) {
    // A bare file name such as "prefs.sqlite3" has an empty parent path, which means the current
    // folder. Syncing is best effort: a failure here does not stop the store from opening.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The place refuses writes to this user: permissions, or a read-only mount.
bool refusesWrites(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::string quoted(const std::string& path) { return "'" + path + "'"; }

} // namespace

// Takes over `lockFd`, which close() closes; a negative value means no lock is held.
PreferenceStore::PreferenceStore(Log& log, Keeping keeping, std::string path,
                                 std::unique_ptr<PreferenceFile> file,
                                 std::map<std::string, PreferenceValue> entries, int lockFd)
    : log_(log), keeping_(keeping), path_(std::move(path)), lockFd_(lockFd), file_(std::move(file)),
      entries_(std::move(entries)) {}

// After an explicit close() this second call finds no file and no lock, and does nothing.
PreferenceStore::~PreferenceStore() { close(); }

// A store without a file: saving returns false and the changes stay pending, so lostChanges()
// reports them. `entries` lets the run still see what could be read from an unusable file.
std::unique_ptr<PreferenceStore> PreferenceStore::nowhere(Log& log,
                                                          std::map<std::string, PreferenceValue> entries) {
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(log, Keeping::Nowhere, "", nullptr, std::move(entries)));
}

// The entries are read once, here, so later writes by another process do not show up. No file is
// passed on; sets change memory only, and saveLocked() drops what is pending and returns true.
std::unique_ptr<PreferenceStore> PreferenceStore::readOnly(Log& log, const std::string& path,
                                                           const std::string& why) {
    std::vector<std::string> problems;
    auto entries = PreferenceFile::readOnly(path, problems);
    for (const auto& problem : problems)
        log.error("Preferences file " + quoted(path) + ": " + problem + "; ignored");
    log.warning("Preferences file " + quoted(path) + " " + why);
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(log, Keeping::ReadOnly, path, nullptr, std::move(entries)));
}

// Saves go through the same PreferenceFile::write() as those of a store on disk, but into a
// database that ends with its connection.
std::unique_ptr<PreferenceStore> PreferenceStore::openTemporary(Log& log) {
    PreferenceFile::OpenResult r = PreferenceFile::open("");
    if (r.status != PreferenceFile::OpenStatus::Ok)
        log.error("Preferences: cannot start an in-memory store (" + r.problem + ")" + notSaved);
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(log, Keeping::Temporary, "", std::move(r.file), {}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& path, Log& log) {
    const std::string cannotWrite = "is in a place this user cannot write (";
    const std::string progressNotSaved =
        "): the progress saved there is shown, but this run's progress cannot be saved";
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    // A folder that already exists is no error here, so `ec` is set only when the folder is really
    // unavailable.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec && refusesWrites(ec.value()))
        return readOnly(log, path, cannotWrite + ec.message() + progressNotSaved);
    if (ec) {
        log.error("Preferences: cannot create the folder '" + folder.string() + "' (" + ec.message() + ")" +
                  notSaved);
        return nowhere(log);
    }
    // Noted before PreferenceFile::open() can create the file; it decides further down whether the
    // folder needs a sync.
    const bool existed = fs::exists(path, ec);
    // The folder must be writable as well as the file: the lock file and SQLite's log are created
    // in it, and moveAside() renames within it. Errors other than a refusal fall through to the
    // real open, which reports them.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 ||
        (existed && ::access(path.c_str(), W_OK) != 0)) {
        // Read at once, before another call can change errno.
        const int error = errno;
        if (refusesWrites(error))
            return readOnly(log, path, cannotWrite + std::strerror(error) + progressNotSaved);
    }

    // One process at a time: a second one would write over the first one's progress
    // with its own stale copy. The lock has a file of its own, so that setting the
    // store aside and starting a fresh one keeps it.
    int lockFd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    int lockError = lockFd < 0 ? errno : 0;
    if (lockFd < 0 && refusesWrites(lockError))
        return readOnly(log, path, cannotWrite + std::strerror(lockError) + progressNotSaved);
    // LOCK_NB makes the call return instead of waiting. EWOULDBLOCK means that another open
    // descriptor holds the lock; with any other error the store goes on unlocked, after a warning.
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before the close below, which may set errno itself.
        lockError = errno;
        ::close(lockFd);
        lockFd = -1;
        if (lockError == EWOULDBLOCK)
            return readOnly(
                log, path,
                "is in use by another Siren City: this run shows the progress saved there, but its "
                "own progress will not be kept");
    }
    if (lockFd < 0)
        log.warning("Preferences file " + quoted(path) + ": cannot be locked (" + std::strerror(lockError) +
                    "); another Siren City on the same file could overwrite this run's progress");
    // For the returns below that hand out a store without a file: it will not write, so the lock
    // is freed for other processes. On success the descriptor passes to the store instead.
    auto unlock = [&lockFd] {
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
    };

    std::map<std::string, PreferenceValue> salvaged;
    PreferenceFile::OpenResult r = PreferenceFile::open(path);
    if (r.status == PreferenceFile::OpenStatus::Damaged) {
        // What it still holds goes into the fresh store: the damage may be in a page or
        // an index while most rows read fine.
        std::vector<std::string> problems;
        // Must come before moveAside(), after which `path` no longer names the damaged file.
        salvaged = PreferenceFile::readOnly(path, problems);
        for (const auto& problem : problems)
            log.error("Preferences file " + quoted(path) + ": " + problem + "; ignored");
        std::string error;
        const std::string movedTo = moveAside(path, error);
        if (movedTo.empty()) {
            log.error("Preferences file " + quoted(path) + " is damaged (" + r.problem +
                      ") and cannot be moved aside (" + error + ")" + notSaved);
            unlock();
            return nowhere(log, std::move(salvaged));
        }
        std::string kept;
        if (!salvaged.empty())
            kept = " with the " + std::to_string(salvaged.size()) + " entries it still held";
        log.error("Preferences file " + quoted(path) + " is damaged (" + r.problem + "); moved it to '" +
                  movedTo + "' and started a fresh store" + kept);
        // The path is free now, so this creates an empty store. Its result goes through the same
        // check as that of a first open that merely failed.
        r = PreferenceFile::open(path);
    }
    if (r.status != PreferenceFile::OpenStatus::Ok) {
        std::vector<std::string> problems;
        // Entries salvaged before a move are kept as they are, since the file they came from is no
        // longer at `path`.
        if (salvaged.empty()) salvaged = PreferenceFile::readOnly(path, problems);
        log.error("Preferences file " + quoted(path) + " cannot be opened (" + r.problem + ")" + notSaved);
        unlock();
        return nowhere(log, std::move(salvaged));
    }
    if (!existed) syncFolder(folder);

    std::vector<std::string> problems;
    auto entries = r.file->load(problems);
    for (const auto& problem : problems)
        log.error("Preferences file " + quoted(path) + ": " + problem + "; ignored");
    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(log, Keeping::File, path, std::move(r.file), std::move(entries), lockFd));
    // The fresh file is empty, so the salvaged entries are queued like ordinary sets and written
    // in one transaction. If that save fails they stay pending and go with the next one.
    if (!salvaged.empty()) {
        for (auto& [key, value] : salvaged) store->setValue(key, std::move(value));
        store->save();
    }
    return store;
}

// XDG_DATA_HOME=/data gives /data/sirencity/prefs.sqlite3. Unset or relative, with HOME=/home/u,
// it gives /home/u/.local/share/sirencity/prefs.sqlite3.
std::string PreferenceStore::defaultPath() {
    fs::path base;
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && fs::path(data).is_absolute()) { // relative values are to be ignored
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            // Without HOME the folder comes from the user's password entry, and without such an
            // entry the path is relative to the current folder.
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "sirencity" / "prefs.sqlite3").string();
}

// The stored type must match, as nothing is converted: after setFloat("a", 2), getInt("a", 7)
// returns 7. The other getters work the same way.
int PreferenceStore::getInt(const std::string& key, int def) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    const int* value = it == entries_.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : def;
}

float PreferenceStore::getFloat(const std::string& key, float def) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    const float* value = it == entries_.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : def;
}

// Returns a copy, so the result stays valid once the mutex is released and the entry changes.
std::string PreferenceStore::getString(const std::string& key, const std::string& def) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    const std::string* value = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

// True for a value of any type, so a getter of another type can still return its default for this
// key.
bool PreferenceStore::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) > 0;
}

// Sets of one key between two saves collapse into the last: after 1, 2 and 3, only 3 is written.
void PreferenceStore::setValue(const std::string& key, PreferenceValue value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
    pending_[key] = std::move(value);
}

void PreferenceStore::setInt(const std::string& key, int value) { setValue(key, value); }
void PreferenceStore::setFloat(const std::string& key, float value) { setValue(key, value); }
void PreferenceStore::setString(const std::string& key, const std::string& value) { setValue(key, value); }

void PreferenceStore::deleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
    // An empty optional marks a removal for write(). It is queued even for a key that is not in
    // entries_, since deleting no row is not an error.
    pending_[key] = std::nullopt;
}

// Changes queued earlier are dropped because the deletion would undo them. Those queued later
// survive, as write() deletes first: set a, deleteAll, set b leaves only b.
void PreferenceStore::deleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

bool PreferenceStore::save() {
    std::lock_guard lock(mutex_);
    return saveLocked();
}

// Takes no lock itself, because save() and close() already hold mutex_ and locking it again would
// deadlock. True means that nothing is left pending, which in ReadOnly mode does not mean written.
bool PreferenceStore::saveLocked() {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (keeping_ == Keeping::ReadOnly) { // said at open: the sets stay in memory
        pending_.clear();
        pendingDeleteAll_ = false;
        return true;
    }
    if (keeping_ == Keeping::Nowhere) return false; // said at open
    if (!file_) {
        reportSaveFailure("the store is closed");
        return false;
    }
    std::string error;
    // The batch is one transaction, so after an ordinary failure none of it is in the file.
    // pending_ is therefore left whole, and the next save sends it all again.
    const PreferenceFile::WriteStatus status = file_->write(pendingDeleteAll_, pending_, error);
    if (status == PreferenceFile::WriteStatus::Damaged) return replaceDamagedFile(error);
    if (status != PreferenceFile::WriteStatus::Ok) {
        reportSaveFailure(error);
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

void PreferenceStore::reportSaveFailure(const std::string& error) {
    if (failureReported_) return; // a full disk would otherwise log every coin
    failureReported_ = true;
    const std::string name = path_.empty() ? std::string("(in memory)") : quoted(path_);
    log_.error("Preferences file " + name + ": saving failed (" + error +
               "); the changes stay in memory and go with the next save that works. Later failures of this "
               "run are not logged");
}

// Called by saveLocked() with mutex_ held. It moves the damaged file away, opens a fresh one and
// fills it from memory, without reading the damaged file again.
bool PreferenceStore::replaceDamagedFile(const std::string& problem) {
    // The connection must be closed before the files are renamed, or SQLite would still have the
    // old database and its log open under their new names.
    file_.reset();
    std::string error;
    // A store in memory has no file to move, so the name stays empty and the failure branch below
    // is taken.
    const std::string movedTo = path_.empty() ? std::string() : moveAside(path_, error);
    if (movedTo.empty()) {
        reportSaveFailure("the file turned out damaged (" + problem + ") and cannot be moved aside (" +
                          error + ")");
        return false;
    }
    PreferenceFile::OpenResult r = PreferenceFile::open(path_);
    if (r.status != PreferenceFile::OpenStatus::Ok) {
        reportSaveFailure("the file turned out damaged (" + problem + "), was moved to '" + movedTo +
                          "', and a fresh one cannot be opened (" + r.problem + ")");
        return false;
    }
    file_ = std::move(r.file);
    // Everything the run holds, loaded and pending, not only the pending sets: the
    // fresh file starts empty.
    std::map<std::string, std::optional<PreferenceValue>> all(entries_.begin(), entries_.end());
    // Deleted keys are already gone from entries_, so writing what is there needs no removals.
    if (file_->write(true, all, error) != PreferenceFile::WriteStatus::Ok) {
        reportSaveFailure(error);
        return false;
    }
    // entries_ already included the effect of every pending change, so nothing queued is lost by
    // clearing.
    pending_.clear();
    pendingDeleteAll_ = false;
    log_.error("Preferences file " + quoted(path_) + " turned out damaged while saving (" + problem +
               "); moved it to '" + movedTo + "' and saved the run's " + std::to_string(entries_.size()) +
               " entries into a fresh store");
    return true;
}

void PreferenceStore::close() {
    std::lock_guard lock(mutex_);
    if (file_) saveLocked();
    file_.reset();
    if (lockFd_ >= 0) ::close(lockFd_); // after the file: the lock covers its last write
    lockFd_ = -1;
}

// The copy is made under the mutex, so the caller can walk it while other threads change the
// store. Unsaved changes are in it.
std::map<std::string, PreferenceValue> PreferenceStore::snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool PreferenceStore::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty() || pendingDeleteAll_;
}

// Narrower than hasUnsavedChanges(): pending changes in ReadOnly or Temporary mode do not count as
// lost.
bool PreferenceStore::lostChanges() const {
    std::lock_guard lock(mutex_);
    return (keeping_ == Keeping::File || keeping_ == Keeping::Nowhere) &&
           (!pending_.empty() || pendingDeleteAll_);
}

} // namespace sc
