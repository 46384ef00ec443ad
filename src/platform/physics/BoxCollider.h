#pragma once
// A box collider: `size` is the box's full edge lengths, in local units.
// Fields, moments and on/off rules: see Collider.h.
#include "platform/physics/Collider.h"

namespace sc {

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::one();

    ShapeDef shapeFor(Vec3 lossyScale) const override;

    static void describe(Fields<BoxCollider>& f);
};

} // namespace sc
