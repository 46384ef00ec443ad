#pragma once
// The run's scene provider: scenes by name or build number from a content folder.
//
// scenes/build.json is {"scenes": ["MainMenu", "LevelSelection", ...]}: the
// ordered scene names, the index being the build number. It is read once, when
// the loader is made; a bad entry is reported and left out. A scene named N is
// the file scenes/N.scene.json (see SceneBuilder.h for its form).
//
// Loading a scene reads and parses the file, builds every object and component
// and sets their fields (SceneBuilder), then runs the lifecycle object by object
// in file order (World::finishBuild). Problems are error lines naming the file
// and the place; the rest of the scene still loads. A file that cannot be read
// or parsed builds nothing.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentFolder.h"
#include "platform/content/SceneBuilder.h"
#include "platform/core/Ref.h"
#include "platform/core/Run.h"

namespace sc {

class ContentReport;
class Log;
class SceneObject;
class World;

class SceneLoader : public SceneProvider {
public:
    SceneLoader(ContentFolder folder, Log& log);

    // Makes a loader for `folder` the run's scene provider and the folder its
    // resources come from.
    static void install(Run& run, ContentFolder folder);

    std::vector<std::string> buildList() const override { return buildList_; }
    bool buildScene(const std::string& name, World& world) override;

    // Reads, parses and builds one scene file. With `runLifecycle` false the
    // objects stay built but lifeless (the validator's way: no game code runs).
    // Returns false when the file could not be read or parsed. `assets`, when given,
    // receives every asset the scene's fields name.
    static bool buildFile(const std::filesystem::path& file, World& world, ContentReport& report,
                          bool runLifecycle = true, std::vector<SceneAssetUse>* assets = nullptr);

    // Reads a build list file; bad entries are reported and skipped.
    static std::vector<std::string> readBuildList(const ContentFolder& folder, ContentReport& report);

    const ContentFolder& folder() const { return folder_; }

private:
    ContentFolder folder_;
    Log& log_;
    std::vector<std::string> buildList_;
};

} // namespace sc
