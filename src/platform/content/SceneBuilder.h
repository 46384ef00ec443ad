#pragma once
// Builds one parsed scene document into a world, without running the lifecycle.
//
// Form: {"objects": [OBJECT...]}; OBJECT = {"id", "name", "tag", "active",
// "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
// "components": [{"type": "TypeName", "enabled": bool, "<field>": VALUE...}],
// "children": [OBJECT...]}; all keys but "name" are optional and ids are unique
// strings within the file.
//
// Two passes: first every object and component, in file order (parents before
// children); then every component's fields, so that {"ref": "<id>"} may name any
// object of the file, before or after the one that refers to it. The caller runs
// the lifecycle afterwards (World::finishBuild with the returned order) or, when
// only checking, does not.
//
// Each problem is one report line naming the file and the place — the object's
// path, the component's index and type, the field — and only the bad piece is
// skipped: an unknown component type drops that component, a bad value leaves
// the field at its default, an unknown key is ignored after its report.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"

namespace sc {

class Component;
class ContentReport;
class SceneObject;
class World;
struct TypeInfo;

// A file a field of the scene names (a sprite, a clip), where, and how to check it.
struct SceneAssetUse {
    std::string place; // "object \"A\", components[0] (AudioSource), field \"clip\""
    std::string path;  // relative to the content folder
    AssetDecoder decode;
    size_t maxBytes;
};

class SceneBuilder : public ValueResolver {
public:
    SceneBuilder(World& world, ContentReport& report, std::string file);

    // `root` must stay valid (its document alive) for the whole call.
    std::vector<Ref<SceneObject>> build(const Value& root);

    Ref<SceneObject> resolveObject(std::string_view id) override;
    void useAsset(std::string_view path, AssetDecoder decode, size_t maxBytes) override;
    // Every asset the fields named, in file order (the validator checks them).
    const std::vector<SceneAssetUse>& assets() const { return assets_; }

private:
    struct PendingFields {
        Component* component; // built in this call; nothing can free it before the call ends
        Value json;
        size_t index; // in the file's "components" list
    };

    void buildObject(const Value& v, Ref<SceneObject> parent, size_t slot);
    void buildComponents(SceneObject& o, const Value& list);
    void setFields(const PendingFields& p);
    const TypeInfo* findType(std::string_view name);
    std::string placeOf(const SceneObject& o) const;
    void error(const std::string& place, const std::string& what);

    World& world_;
    ContentReport& report_;
    std::string file_;
    std::vector<Ref<SceneObject>> order_;
    std::vector<PendingFields> pending_;
    std::vector<SceneAssetUse> assets_;
    std::string fieldPlace_; // of the field being set, for assets_
    std::unordered_map<std::string_view, Ref<SceneObject>> ids_;
    std::unordered_map<std::string_view, const TypeInfo*> types_;
};

} // namespace sc
