#pragma once
// Stand-in for a box collider in the converted peer scene (the physics library
// is not part of this benchmark): only the data a scene sets on it.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec3.h"

class BenchBoxCollider : public sc::Component {
public:
    bool isTrigger = false;
    sc::Vec3 size = sc::Vec3::one();
    sc::Vec3 center;
    static void describe(sc::Fields<BenchBoxCollider>& f);
};
