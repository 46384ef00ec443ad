#include "platform/content/ContentFolder.h"

#include <algorithm>

#include "platform/core/AssetPath.h"
#include "platform/core/FileReader.h"
#include "platform/core/Run.h"

namespace sc {

namespace {
// Run-scoped choice of folder; empty means the project's content/.
struct ContentSelection {
    std::optional<ContentFolder> folder;
};
} // namespace

ContentFolder::ContentFolder() : root_(SC_PROJECT_CONTENT_DIR) {}

ContentFolder::ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

namespace {
// True when `path` is `root` or lies under it, both with links resolved.
bool within(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    // A root written with a trailing slash ends in an empty part.
    return r == root.end() || (r->empty() && std::next(r) == root.end());
}
} // namespace

std::optional<std::filesystem::path> ContentFolder::resolve(std::string_view relative,
                                                            std::string& error) const {
    std::string p(relative);
    if (!AssetPath::isSafe(p)) {
        error = "\"" + p + "\" leaves the content folder (use a relative path without \"..\")";
        return std::nullopt;
    }
    std::filesystem::path full = root_ / p;
    if (!confined(full, error)) {
        error = "\"" + p + "\" " + error;
        return std::nullopt;
    }
    return full;
}

bool ContentFolder::confined(const std::filesystem::path& file, std::string& error) const {
    // Links are followed as the system would follow them; what they lead to must
    // still be inside the folder. A missing file is judged by the part that exists.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(root_, ec);
    if (ec) return true; // no folder: nothing can be read from it anyway
    const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
    if (ec || within(root, real)) return true;
    error = "leads out of the content folder (a link to " + real.string() + ")";
    return false;
}

std::optional<std::filesystem::path> ContentFolder::sceneFile(std::string_view name,
                                                              std::string& error) const {
    auto p = resolve(name, error);
    if (!p) {
        error = "scene name " + error;
        return std::nullopt;
    }
    std::filesystem::path file = root_ / "scenes" / (std::string(name) + ".scene.json");
    if (!confined(file, error)) {
        error = "scene file " + file.string() + " " + error;
        return std::nullopt;
    }
    return file;
}

std::optional<std::filesystem::path> ContentFolder::resourceFile(std::string_view name,
                                                                 std::string& error) const {
    auto p = resolve(name, error);
    if (!p) {
        error = "resource name " + error;
        return std::nullopt;
    }
    std::filesystem::path file = root_ / "resources" / (std::string(name) + ".json");
    if (!confined(file, error)) {
        error = "resource file " + file.string() + " " + error;
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> ContentFolder::readText(const std::filesystem::path& file, std::string& error) {
    FileReader::Result r = FileReader::read(file, {.maxBytes = kMaxTextBytes});
    if (!r.bytes) error = r.error;
    return std::move(r.bytes);
}

std::optional<std::string> ContentFolder::readAsset(std::string_view relative, size_t maxBytes,
                                                    std::string& error) const {
    auto file = resolve(relative, error);
    if (!file) return std::nullopt;
    FileReader::Result r = FileReader::read(*file, {.maxBytes = maxBytes});
    if (!r.bytes) {
        error = file->string() + ": " + r.error;
        return std::nullopt;
    }
    // Checked again on what was opened: a link may have changed since resolve.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(root_, ec);
    if (!ec && !r.opened.empty() && !within(root, r.opened)) {
        error = file->string() + ": leads out of the content folder (a link to " + r.opened.string() + ")";
        return std::nullopt;
    }
    return std::move(r.bytes);
}

const ContentFolder& ContentFolder::of(Run& run) {
    static const ContentFolder project;
    auto& sel = run.statics<ContentSelection>();
    return sel.folder ? *sel.folder : project;
}

void ContentFolder::use(Run& run, ContentFolder folder) {
    run.statics<ContentSelection>().folder = std::move(folder);
}

} // namespace sc
