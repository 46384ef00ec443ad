/*
 * Looks up script ref paths in the world it was given.
 */
#include "platform/driver/ScenePathResolver.h"

#include "platform/core/World.h"

namespace sc {

Ref<SceneObject> ScenePathResolver::resolveObject(std::string_view path) { return world_.findByPath(path); }

} // namespace sc
