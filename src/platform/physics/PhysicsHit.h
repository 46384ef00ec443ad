#pragma once
// The closest solid collider a PhysicsService ray query met, in scene terms.
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace sc {

class Collider;
class SceneObject;

struct PhysicsHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;     // the collider's object
    Ref<SceneObject> bodyObject; // the object of the body it belongs to; none when static
    Vec3 point;
    Vec3 normal;
    float distance = 0; // metres from the ray's origin
};

} // namespace sc
