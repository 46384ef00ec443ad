/*
 * Turns an asset name into a parsed document in fixed steps: resolve the path, check that the file
 * exists, read it, parse it, then compare its "type" string. The first step that fails logs one
 * line and ends the search, so a returned Found holds an object whose "type" equals the one asked
 * for.
 */
#include "platform/content/Resources.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace sc {

Log& Resources::currentLog() { return Run::current().log(); }

const ContentFolder& Resources::currentFolder() { return ContentFolder::of(Run::current()); }

std::optional<Resources::Found> Resources::find(const ContentFolder& folder, Log& log, std::string_view name,
                                                std::string_view type) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    std::string err;
    auto file = folder.resourceFile(name, err);
    if (!file) {
        log.error("Resource " + quoted + " not found: " + err);
        return std::nullopt;
    }
    Found found;
    found.file = file->string();
    std::error_code ec;
    // The error_code form returns false on a failed lookup instead of throwing, so that case also
    // ends in the missing-file warning.
    if (!std::filesystem::exists(*file, ec)) {
        log.warning("Resource " + quoted + " not found: no file " + found.file);
        return std::nullopt;
    }
    auto text = ContentFolder::readText(*file, err);
    if (!text) {
        log.error("Resource " + quoted + " not found: " + found.file + ": " + err);
        return std::nullopt;
    }
    // Parsed straight into the result, because load takes the root from this document again after
    // find returns.
    if (!found.doc.parse(*text)) {
        log.error("Resource " + quoted + " not found: " + found.file + ": bad JSON: " + found.doc.error());
        return std::nullopt;
    }
    Value root = found.doc.root();
    std::optional<Value> t = root.isObject() ? root.get("type") : std::nullopt;
    if (!t || !t->isString()) {
        log.error("Resource " + quoted + " not found: " + found.file + ": expected {\"type\": \"" +
                  std::string(type) + "\", ...}");
        return std::nullopt;
    }
    if (t->string() != type) {
        log.warning("Resource " + quoted + " not found: " + found.file + " holds a " +
                    std::string(t->string()) + ", not a " + std::string(type));
        return std::nullopt;
    }
    return found;
}

} // namespace sc
