#pragma once
// Data assets by name: Resources::load<T>("ZSettings") reads
// content/resources/ZSettings.json (of the run's content folder, see
// ContentFolder::use) and returns a new T with the file's fields set.
//
// The file is {"type": "<T::assetType>", "<field>": VALUE...}. When the file is
// missing, unreadable, not JSON, or of another type, the asset is *not found*:
// the result is null and the log says why. Unknown fields and bad values are
// error lines naming the file and the field; the other fields still load. Names
// never leave the content folder ("..", absolute paths are refused).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/AssetRegistry.h"
#include "platform/content/ContentFolder.h"

namespace sc {

class Log;

class Resources {
public:
    // From the current run's content folder, reporting to its log.
    template <DataAsset T> static std::shared_ptr<T> load(std::string_view name);

    template <DataAsset T>
    static std::shared_ptr<T> load(const ContentFolder& folder, Log& log, std::string_view name);

    // The parsed asset object of that type, or nothing (logged) when not found.
    // `doc` holds the parsed file; `file` is its path, for error lines.
    struct Found {
        JsonDocument doc;
        std::string file;
    };
    static std::optional<Found> find(const ContentFolder& folder, Log& log, std::string_view name,
                                     std::string_view type);

private:
    static Log& currentLog();
    static const ContentFolder& currentFolder();
};

template <DataAsset T> std::shared_ptr<T> Resources::load(std::string_view name) {
    return load<T>(currentFolder(), currentLog(), name);
}

template <DataAsset T>
std::shared_ptr<T> Resources::load(const ContentFolder& folder, Log& log, std::string_view name) {
    auto found = find(folder, log, name, T::assetType);
    if (!found) return nullptr;
    auto asset = std::make_shared<T>();
    ContentReport report(log);
    detail::decodeAsset(found->doc.root(), *asset, found->file, report);
    return asset;
}

} // namespace sc
