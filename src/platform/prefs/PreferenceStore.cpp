#include "platform/prefs/PreferenceStore.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace sc {

namespace fs = std::filesystem;

namespace {

constexpr const char* notSaved = "; preferences will not be saved this run";

// Renames the damaged file and its companions ("-wal", "-shm", "-journal": a stale
// log must not be replayed into the fresh store) to the first free
// "<path>.damaged-<n>". Returns the new name, or "" with `error` set.
std::string moveAside(const std::string& path, std::string& error) {
    static const char* const companions[] = {"", "-wal", "-shm", "-journal"};
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        bool free = true;
        for (const char* suffix : companions) {
            std::error_code ec;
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
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

PreferenceStore::PreferenceStore(Log& log, std::string path, std::unique_ptr<PreferenceFile> file,
                                 std::map<std::string, PreferenceValue> entries)
    : log_(log), path_(std::move(path)), file_(std::move(file)), entries_(std::move(entries)) {}

PreferenceStore::~PreferenceStore() { close(); }

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory(Log& log) {
    PreferenceFile::OpenResult r = PreferenceFile::open("");
    if (r.status != PreferenceFile::OpenStatus::Ok)
        log.error("Preferences: cannot start an in-memory store (" + r.problem + ")" + notSaved);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(log, "", std::move(r.file), {}));
}

std::unique_ptr<PreferenceStore> PreferenceStore::openTemporary(Log& log) { return inMemory(log); }

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& path, Log& log) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        log.error("Preferences: cannot create the folder '" + folder.string() + "' (" + ec.message() + ")" +
                  notSaved);
        return inMemory(log);
    }
    const bool existed = fs::exists(path, ec);

    PreferenceFile::OpenResult r = PreferenceFile::open(path);
    if (r.status == PreferenceFile::OpenStatus::Damaged) {
        std::string error;
        const std::string movedTo = moveAside(path, error);
        if (movedTo.empty()) {
            log.error("Preferences file '" + path + "' is damaged (" + r.problem +
                      ") and cannot be moved aside (" + error + ")" + notSaved);
            return inMemory(log);
        }
        log.error("Preferences file '" + path + "' is damaged (" + r.problem + "); moved it to '" + movedTo +
                  "' and started a fresh store");
        r = PreferenceFile::open(path);
    }
    if (r.status != PreferenceFile::OpenStatus::Ok) {
        log.error("Preferences file '" + path + "' cannot be opened (" + r.problem + ")" + notSaved);
        return inMemory(log);
    }
    if (!existed) syncFolder(folder);

    std::vector<std::string> problems;
    auto entries = r.file->load(problems);
    for (const auto& problem : problems)
        log.error("Preferences file '" + path + "': " + problem + "; ignored");
    return std::unique_ptr<PreferenceStore>(
        new PreferenceStore(log, path, std::move(r.file), std::move(entries)));
}

std::string PreferenceStore::defaultPath() {
    fs::path base;
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && fs::path(data).is_absolute()) { // relative values are to be ignored
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "sirencity" / "prefs.sqlite3").string();
}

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

std::string PreferenceStore::getString(const std::string& key, const std::string& def) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    const std::string* value = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

bool PreferenceStore::hasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) > 0;
}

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
    pending_[key] = std::nullopt;
}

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

bool PreferenceStore::saveLocked() {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    const std::string name = path_.empty() ? std::string("(in memory)") : "'" + path_ + "'";
    if (!file_) {
        log_.warning("Preferences file " + name + " is closed; " + std::to_string(pending_.size()) +
                     " changes kept in memory only");
        return false;
    }
    std::string error;
    if (!file_->write(pendingDeleteAll_, pending_, error)) {
        log_.error("Preferences file " + name + ": saving failed (" + error + "); the changes stay pending");
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

void PreferenceStore::close() {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    saveLocked();
    file_.reset();
}

std::map<std::string, PreferenceValue> PreferenceStore::snapshot() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool PreferenceStore::hasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return !pending_.empty() || pendingDeleteAll_;
}

} // namespace sc
