#pragma once
// The content root a run reads: scenes, data assets and the files they point at.
// Layout (the project's content/ by default; --content DIR names another folder
// with the same layout):
//   scenes/build.json          {"scenes": ["MainMenu", ...]}: index = build number
//   scenes/<Name>.scene.json   one scene
//   resources/<name>.json      one data asset, {"type": "ZSettings", <field>: VALUE...}
// Every name or path that reaches the disk goes through `resolve`, which refuses
// anything that would leave the root (absolute paths, "..", "." or empty parts,
// backslashes).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

class Run;

class ContentFolder {
public:
    // The project's own content/ folder.
    ContentFolder();
    explicit ContentFolder(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // root/relative, or nothing (with `error` set) when the path is not a safe
    // relative path under the root.
    std::optional<std::filesystem::path> resolve(std::string_view relative, std::string& error) const;

    std::filesystem::path buildListFile() const { return root_ / "scenes" / "build.json"; }
    // scenes/<name>.scene.json and resources/<name>.json, checked like resolve.
    std::optional<std::filesystem::path> sceneFile(std::string_view name, std::string& error) const;
    std::optional<std::filesystem::path> resourceFile(std::string_view name, std::string& error) const;

    // The whole file, or nothing with `error` set ("cannot open the file").
    static std::optional<std::string> readText(const std::filesystem::path& file, std::string& error);

    // The folder the current run reads resources from: the one given to `use`,
    // else the project's content/.
    static const ContentFolder& of(Run& run);
    static void use(Run& run, ContentFolder folder);

private:
    std::filesystem::path root_;
};

} // namespace sc
