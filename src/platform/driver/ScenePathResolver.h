#pragma once
// Resolves the refs of script values by object path: {"ref": "Root/Child"} is
// the object World::findByPath finds (the active scene first, then surviving
// objects, first match in child order).
#include "platform/core/ValueResolver.h"

namespace sc {

class World;

class ScenePathResolver : public ValueResolver {
public:
    explicit ScenePathResolver(World& world) : world_(world) {}
    Ref<SceneObject> resolveObject(std::string_view path) override;

private:
    World& world_;
};

} // namespace sc
