/*
 * Leads from a scene name to a built world: the name becomes a path, and the file is read, parsed
 * and handed to SceneBuilder, after which the lifecycle may run. A file that cannot be read or
 * parsed gives false before the world is touched. Problems inside a parsed scene reach only the
 * report, and the result is still true.
 */
#include "platform/content/SceneLoader.h"

#include <algorithm>

#include "platform/content/ContentReport.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sc {

SceneLoader::SceneLoader(ContentFolder folder, Log& log) : folder_(std::move(folder)), log_(log) {
    ContentReport report(log_);
    // Reads through folder_, since the parameter was moved from in the initializer list.
    buildList_ = readBuildList(folder_, report);
}

void SceneLoader::install(Run& run, ContentFolder folder) {
    // The copy for resources has to come first, because the next line moves the folder into the
    // loader.
    ContentFolder::use(run, folder);
    run.setSceneProvider(std::make_unique<SceneLoader>(std::move(folder), run.log()));
}

std::vector<std::string> SceneLoader::readBuildList(const ContentFolder& folder, ContentReport& report) {
    const std::string file = folder.buildListFile().string();
    std::string err;
    auto text = ContentFolder::readText(folder.buildListFile(), err);
    if (!text) {
        report.error(file, "", err);
        return {};
    }
    JsonDocument doc;
    if (!doc.parse(*text)) {
        report.error(file, "", "bad JSON: " + doc.error());
        return {};
    }
    Value root = doc.root();
    std::optional<Value> scenes = root.isObject() ? root.get("scenes") : std::nullopt;
    if (!scenes || !scenes->isArray()) {
        report.error(file, "", "expected {\"scenes\": [\"SceneName\", ...]}");
        return {};
    }
    if (root.size() > 1) report.error(file, "", "unknown keys beside \"scenes\"");
    std::vector<std::string> names;
    // Skipped entries take no build number. For ["A", 5, "B", "A"] the result is A = 0 and B = 1,
    // while the reports name scenes[1] and scenes[3], the positions in the file.
    for (size_t i = 0; i < scenes->size(); ++i) {
        Value v = scenes->at(i);
        const std::string place = "scenes[" + std::to_string(i) + "]";
        if (!v.isString()) {
            report.error(file, place, "expected a scene name, got " + v.toJson());
            continue;
        }
        std::string name(v.string());
        if (!folder.sceneFile(name, err)) {
            report.error(file, place, err);
            continue;
        }
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            report.error(file, place, "\"" + name + "\" is listed twice (the first keeps its build number)");
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

bool SceneLoader::buildFile(const std::filesystem::path& file, World& world, ContentReport& report,
                            bool runLifecycle, std::vector<SceneAssetUse>* assets) {
    const std::string label = file.string();
    std::string err;
    auto text = ContentFolder::readText(file, err);
    if (!text) {
        report.error(label, "", err);
        return false;
    }
    JsonDocument doc;
    if (!doc.parse(*text)) {
        report.error(label, "", "bad JSON: " + doc.error());
        return false;
    }
    SceneBuilder builder(world, report, label);
    std::vector<Ref<SceneObject>> order = builder.build(doc.root());
    // Copied out because the builder dies with this call, and before the lifecycle runs, so the
    // list reflects the file alone.
    if (assets) *assets = builder.assets();
    if (runLifecycle) world.finishBuild(order);
    return true;
}

bool SceneLoader::buildScene(const std::string& name, World& world) {
    ContentReport report(log_);
    std::string err;
    auto file = folder_.sceneFile(name, err);
    if (!file) {
        // Without a usable name there is no scene file to blame, so the report names the build
        // list.
        report.error(folder_.buildListFile().string(), "", err);
        return false;
    }
    return buildFile(*file, world, report);
}

} // namespace sc
