#pragma once
// The data-asset types that content/resources/ files may hold, by their "type"
// name. A data asset is a plain record that describes its fields like a
// component does and names its asset type:
//
//   struct ZSettings {
//       static constexpr const char* assetType = "ZSettings";
//       std::string BundleId_Android = "Bundle ID (Android) Goes Here";
//       static void describe(sc::Fields<ZSettings>& f) { f.field("BundleId_Android",
//       &ZSettings::BundleId_Android); }
//   };
//   // in ZSettings.cpp, called by its library's registerTypes():
//   template <> void sc::registerType<ZSettings>() { sc::addAssetType<ZSettings>(); }
//
// Resources::load<T> needs only the description; the registration lets the
// content validator check files of that type without knowing the class.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentReport.h"
#include "platform/core/Fields.h"
#include "platform/core/Value.h"

namespace sc {

template <class T>
concept DataAsset = requires {
    { T::assetType } -> std::convertible_to<const char*>;
}
&&detail::HasDescribe<T>&& std::is_default_constructible_v<T>;

namespace detail {
// No refs inside data assets: every {"ref"} is reported as unresolved.
struct NoObjects : ValueResolver {
    Ref<SceneObject> resolveObject(std::string_view) override { return {}; }
};

// Sets every field of `out` named in the asset object `root` (all keys but
// "type"); each unknown field or bad value is reported and skipped.
template <DataAsset T>
void decodeAsset(const Value& root, T& out, std::string_view file, ContentReport& report) {
    NoObjects noRefs;
    const auto& table = Codec<T>::table();
    root.forEach([&](std::string_view key, const Value& v) {
        if (key == "type") return;
        const auto* f = table.find(key);
        if (!f) {
            report.error(file, "", "unknown field \"" + std::string(key) + "\" for " + T::assetType);
            return;
        }
        if (auto e = f->set(out, v, noRefs); !e.empty())
            report.error(file, "field \"" + std::string(key) + "\"", e);
    });
}
} // namespace detail

struct AssetTypeInfo {
    std::string name;
    // Decodes an asset object into a scratch record, reporting what is wrong.
    std::function<void(const Value& root, std::string_view file, ContentReport& report)> check;
};

class AssetRegistry {
public:
    static AssetRegistry& instance();
    void add(AssetTypeInfo type);
    const AssetTypeInfo* find(std::string_view name) const;

private:
    std::vector<AssetTypeInfo> types_;
};

// Adds T's asset type (once; a second call changes nothing).
template <DataAsset T> void addAssetType() {
    if (AssetRegistry::instance().find(T::assetType)) return;
    AssetRegistry::instance().add(
        {T::assetType, [](const Value& root, std::string_view file, ContentReport& r) {
             T scratch;
             detail::decodeAsset(root, scratch, file, r);
         }});
}

// Adds T's asset type when the program starts: for a type of a test, defined in the
// executable's own sources (see sc::Registration).
template <DataAsset T> struct AssetRegistration {
    AssetRegistration() { addAssetType<T>(); }
};

} // namespace sc
