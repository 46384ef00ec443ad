#pragma once
// An object's pose relative to its parent (or the world, for a root): position in
// metres, rotation, scale. The world keeps these in one array indexed by the
// object's slot (ObjectTable), not inside the objects.
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

struct LocalTransform {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
};

} // namespace sc
