#include "platform/content/ContentCheck.h"

#include <algorithm>

#include "platform/content/AssetRegistry.h"
#include "platform/content/ContentReport.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace sc {

namespace {

void checkResource(const std::filesystem::path& file, ContentReport& report) {
    const std::string label = file.string();
    std::string err;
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

// Every *.json under resources/, in path order so the listing is stable.
std::vector<std::filesystem::path> resourceFiles(const ContentFolder& folder, ContentReport& report) {
    std::vector<std::filesystem::path> files;
    const auto dir = folder.root() / "resources";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) report.error(dir.string(), "", "cannot list the folder: " + ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int checkContent(const ContentFolder& folder, Log& log) {
    ContentReport report(log);
    const std::vector<std::string> scenes = SceneLoader::readBuildList(folder, report);
    {
        // A scratch run: the world the scenes are built into dies with it and
        // never reaches the lifecycle.
        Run scratch(log);
        for (const auto& name : scenes) {
            std::string err;
            auto file = folder.sceneFile(name, err);
            if (file) SceneLoader::buildFile(*file, scratch.world(), report, false);
            scratch.world().unloadScene();
        }
    }
    const auto resources = resourceFiles(folder, report);
    for (const auto& file : resources) checkResource(file, report);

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
