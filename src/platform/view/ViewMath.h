#pragma once
// The scene's transforms as the renderer's plain matrices. Both sides share one
// convention (y up, a camera looks along its local +z), so this is a matrix product,
// no axis flips.
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/render/RenderFrame.h"

namespace sc::view {

// Translation * rotation * scale, column-major.
inline Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 x = rotation * Vec3{scale.x, 0, 0};
    const Vec3 y = rotation * Vec3{0, scale.y, 0};
    const Vec3 z = rotation * Vec3{0, 0, scale.z};
    return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
}

} // namespace sc::view
