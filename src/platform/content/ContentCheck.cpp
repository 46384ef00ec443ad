/*
 * Checks a content folder by loading it and gathers every problem in one ContentReport, whose
 * error count decides the result. Scenes come first: each is built into a shared scratch world,
 * then the assets it names are read and decoded and the registered scene checks run on it, before
 * the world is unloaded for the next. After that each JSON file under resources/ is decoded by the
 * check registered for its type. A problem in one file does not stop the others from being
 * checked.
 */
#include "platform/content/ContentCheck.h"

#include <stb_image.h>

#include <algorithm>
#include <map>

#include "platform/content/AssetRegistry.h"
#include "platform/content/ContentReport.h"
#include "platform/content/SceneCheckRegistry.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace sc {

namespace {

// Each step needs the one before it, so the first failure ends the work on this file. Only the
// last step, the type's own check, can report several problems, one for each bad field. The link
// check has to come first because readText opens whatever path it is given.
void checkResource(const ContentFolder& folder, const std::filesystem::path& file, ContentReport& report) {
    const std::string label = file.string();
    std::string err;
    if (!folder.confined(file, err)) {
        report.error(label, "", err);
        return;
    }
    auto text = ContentFolder::readText(file, err);
    if (!text) {
        report.error(label, "", err);
        return;
    }
    JsonDocument doc;
    if (!doc.parse(*text)) {
        report.error(label, "", "bad JSON: " + doc.error());
        return;
    }
    Value root = doc.root();
    // An empty optional stands for both a root that is not an object and a missing "type", so one
    // message covers them.
    std::optional<Value> type = root.isObject() ? root.get("type") : std::nullopt;
    if (!type || !type->isString()) {
        report.error(label, "", "expected {\"type\": \"AssetType\", ...}");
        return;
    }
    const AssetTypeInfo* info = AssetRegistry::instance().find(type->string());
    if (!info) {
        report.error(label, "", "unknown asset type \"" + std::string(type->string()) + "\"");
        return;
    }
    info->check(root, label, report);
}

// Every entry named *.json under resources/, in path order so the listing is
// stable. Entries that are not regular files (a directory, a FIFO) are listed
// too: reading them reports what they are.
std::vector<std::filesystem::path> resourceFiles(const ContentFolder& folder, ContentReport& report) {
    std::vector<std::filesystem::path> files;
    const auto dir = folder.root() / "resources";
    std::error_code ec;
    // A folder without resources/ is no error; there is just nothing to list.
    if (!std::filesystem::is_directory(dir, ec)) return files;
    // The error_code overloads keep a listing failure from throwing. It ends the loop and is
    // reported once below, and the files found so far are still returned and checked.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        // A directory named like "a.json" is listed as an entry itself but not entered, so what it
        // holds is not listed as well.
        if (it->is_directory(ec)) it.disable_recursion_pending();
        files.push_back(it->path());
    }
    if (ec) report.error(dir.string(), "", "cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

bool isImage(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Lower-casing lets "Logo.PNG" count as an image. The unsigned char parameter matters:
    // std::tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp" || ext == ".tga" ||
           ext == ".gif";
}

// Returns an empty text when the image decodes. The pixels are freed at once, since only the
// success of decoding counts here.
std::string decodeImage(std::string_view bytes) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()),
                                            &w, &h, &channels, 4);
    if (!pixels) return std::string("not a decodable image (") + stbi_failure_reason() + ")";
    stbi_image_free(pixels);
    return {};
}

// Reads and decodes each asset a scene names, once per path; each use of a bad
// one is reported at its own place.
class AssetChecker {
public:
    explicit AssetChecker(const ContentFolder& folder) : folder_(folder) {}

    // The text kept for a path is its problem, empty for a good asset. Good results are remembered
    // too, so an asset used by ten scenes is read once.
    void check(const std::string& file, const SceneAssetUse& use, ContentReport& report) {
        auto it = results_.find(use.path);
        if (it == results_.end()) it = results_.emplace(use.path, problem(use)).first;
        if (!it->second.empty()) report.error(file, use.place, it->second);
    }

private:
    std::string problem(const SceneAssetUse& use) const {
        std::string err;
        auto bytes = folder_.readAsset(use.path, use.maxBytes, err);
        if (!bytes) return "asset \"" + use.path + "\": " + err;
        const std::string source = (folder_.root() / use.path).string();
        std::string decoded;
        // A decoder supplied with the use wins over the guess by file extension. An asset with
        // neither only has to be readable.
        if (use.decode)
            decoded = use.decode(*bytes, source);
        else if (isImage(use.path))
            decoded = decodeImage(*bytes);
        if (decoded.empty()) return {};
        // Some decoders start their message with the source they were given and others, like
        // decodeImage, do not; the test keeps the path from appearing twice.
        return "asset \"" + use.path +
               "\": " + (decoded.starts_with(source) ? decoded : source + ": " + decoded);
    }

    const ContentFolder& folder_;
    std::map<std::string, std::string> results_;
};

} // namespace

int checkContent(const ContentFolder& folder, Log& log) {
    ContentReport report(log);
    const std::vector<std::string> scenes = SceneLoader::readBuildList(folder, report);
    if (scenes.empty())
        report.error(folder.buildListFile().string(), "scenes", "no scene to start: the build list is empty");
    {
        // A scratch run: the world the scenes are built into dies with it and
        // never reaches the lifecycle.
        Run scratch(log);
        // Lives outside the scene loop so that its results are shared by all scenes.
        AssetChecker assets(folder);
        for (const auto& name : scenes) {
            std::string err;
            auto file = folder.sceneFile(name, err);
            std::vector<SceneAssetUse> uses;
            if (file && SceneLoader::buildFile(*file, scratch.world(), report, false, &uses)) {
                const std::string label = file->string();
                // Assets and scene checks are skipped when the build fails. The scene checks read
                // the world, so they must run before the unload below.
                for (const SceneAssetUse& use : uses) assets.check(label, use, report);
                for (const SceneCheck& check : SceneCheckRegistry::instance().checks())
                    check.run(scratch.world(), label, report);
            }
            // Runs after a failed build too, so the next scene is not built on top of leftovers.
            scratch.world().unloadScene();
        }
    }
    const auto resources = resourceFiles(folder, report);
    for (const auto& file : resources) checkResource(folder, file, report);

    // These are the numbers of scenes and files listed, not of those that passed.
    const std::string counts = std::to_string(scenes.size()) + " scene(s), " +
                               std::to_string(resources.size()) + " resource(s) in " + folder.root().string();
    if (report.errorCount() > 0) {
        log.error("Content check: " + std::to_string(report.errorCount()) + " problem(s) in " + counts);
        return 1;
    }
    log.info("Content check: no problems in " + counts);
    return 0;
}

} // namespace sc
