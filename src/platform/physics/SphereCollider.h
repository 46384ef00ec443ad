#pragma once
// A sphere collider. Scaled: the radius by the largest of the three scales.
// Fields, moments and on/off rules: see Collider.h.
#include "platform/physics/Collider.h"

namespace sc {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ShapeDef shapeFor(Vec3 lossyScale) const override;

    static void describe(Fields<SphereCollider>& f);
};

} // namespace sc
