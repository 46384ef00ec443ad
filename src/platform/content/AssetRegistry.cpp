/*
 * Keeps one entry per asset type name; adding a name again replaces its entry.
 */
#include "platform/content/AssetRegistry.h"

namespace sc {

AssetRegistry& AssetRegistry::instance() {
    static AssetRegistry registry;
    return registry;
}

void AssetRegistry::add(AssetTypeInfo type) {
    for (auto& t : types_)
        if (t.name == type.name) {
            t = std::move(type);
            return;
        }
    types_.push_back(std::move(type));
}

// The pointer leads into the vector, so a later add may invalidate it.
const AssetTypeInfo* AssetRegistry::find(std::string_view name) const {
    for (const auto& t : types_)
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace sc
