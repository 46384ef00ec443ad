#pragma once
// Resolves the object references of a scene or script value: {"ref": "<id>"}.
// The scene loader resolves ids of the same file; the driver resolves object paths.
#include <string_view>

#include "platform/core/Ref.h"

namespace sc {

class SceneObject;

class ValueResolver {
public:
    virtual ~ValueResolver() = default;
    // The object for a ref id, or none when there is no such object.
    virtual Ref<SceneObject> resolveObject(std::string_view id) = 0;
};

} // namespace sc
