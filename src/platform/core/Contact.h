#pragma once
// What a component learns about the other side of a trigger or collision contact.
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace sc {

class SceneObject;
class Component;

struct Contact {
    Ref<SceneObject> other;       // the other collider's object
    Ref<Component> otherCollider; // the other collider component
    std::string otherName;        // copied when the contact was collected
    std::string otherTag;
    Vec3 relativeVelocity; // collisions only: read before the solver resolved the contact (m/s)
};

} // namespace sc
