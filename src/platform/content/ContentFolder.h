#pragma once
// The content root a run reads: scenes, data assets and the files they point at.
// Layout (the project's content/ by default; --content DIR names another folder
// with the same layout):
//   scenes/build.json          {"scenes": ["MainMenu", ...]}: index = build number
//   scenes/<Name>.scene.json   one scene
//   resources/<name>.json      one data asset, {"type": "ZSettings", <field>: VALUE...}
// Every name or path that reaches the disk goes through `resolve`, which refuses
// anything that would leave the root (absolute paths, "..", "." or empty parts,
// backslashes) and anything whose links lead out of it: paths are confined by
// what they resolve to, not only by their text.
//
// Files are read only when they are regular files (never a FIFO, a device or a
// directory) and within a size bound: scene, build-list and resource files up to
// kMaxTextBytes, assets up to the bound their reader gives.
#include <cstddef>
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

    // Scene, build-list and resource files larger than this are refused unread.
    static constexpr size_t kMaxTextBytes = size_t(64) << 20;

    // root/relative, or nothing (with `error` set) when the path is not a safe
    // relative path under the root, or resolves (through links) outside it.
    std::optional<std::filesystem::path> resolve(std::string_view relative, std::string& error) const;
    // False (with `error` set) when `file`, links resolved, lies outside the root.
    bool confined(const std::filesystem::path& file, std::string& error) const;

    std::filesystem::path buildListFile() const { return root_ / "scenes" / "build.json"; }
    // scenes/<name>.scene.json and resources/<name>.json, checked like resolve.
    std::optional<std::filesystem::path> sceneFile(std::string_view name, std::string& error) const;
    std::optional<std::filesystem::path> resourceFile(std::string_view name, std::string& error) const;

    // The whole file, or nothing with `error` set ("cannot open the file", "not a
    // regular file (a FIFO)", "larger than the limit of 64 MiB").
    static std::optional<std::string> readText(const std::filesystem::path& file, std::string& error);
    // The bytes of the asset at `relative` (resolved as above), at most `maxBytes`
    // of them; on failure nothing, with `error` naming the file.
    std::optional<std::string> readAsset(std::string_view relative, size_t maxBytes,
                                         std::string& error) const;

    // The folder the current run reads resources from: the one given to `use`,
    // else the project's content/.
    static const ContentFolder& of(Run& run);
    static void use(Run& run, ContentFolder folder);

private:
    std::filesystem::path root_;
};

} // namespace sc
