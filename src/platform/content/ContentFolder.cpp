#include "platform/content/ContentFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/AssetPath.h"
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

std::optional<std::filesystem::path> ContentFolder::resolve(std::string_view relative,
                                                            std::string& error) const {
    std::string p(relative);
    if (!AssetPath::isSafe(p)) {
        error = "\"" + p + "\" leaves the content folder (use a relative path without \"..\")";
        return std::nullopt;
    }
    return root_ / p;
}

std::optional<std::filesystem::path> ContentFolder::sceneFile(std::string_view name,
                                                              std::string& error) const {
    auto p = resolve(name, error);
    if (!p) {
        error = "scene name " + error;
        return std::nullopt;
    }
    return root_ / "scenes" / (std::string(name) + ".scene.json");
}

std::optional<std::filesystem::path> ContentFolder::resourceFile(std::string_view name,
                                                                 std::string& error) const {
    auto p = resolve(name, error);
    if (!p) {
        error = "resource name " + error;
        return std::nullopt;
    }
    return root_ / "resources" / (std::string(name) + ".json");
}

std::optional<std::string> ContentFolder::readText(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        error = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size > 0) {
        text.resize(size_t(size));
        in.seekg(0);
        in.read(text.data(), size);
    }
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return text;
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
