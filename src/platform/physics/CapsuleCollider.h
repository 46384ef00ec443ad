#pragma once
// A capsule collider standing along its object's y axis; `height` is the whole height,
// caps included. Scaled: the radius by the larger of the x and z scales, the height
// by the y scale.
// Fields, moments and on/off rules: see Collider.h.
#include "platform/physics/Collider.h"

namespace sc {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    ShapeDef shapeFor(Vec3 lossyScale) const override;

    static void describe(Fields<CapsuleCollider>& f);
};

} // namespace sc
