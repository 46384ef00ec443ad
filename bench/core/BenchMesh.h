#pragma once
// Stand-in for a mesh renderer in the converted peer scene: the data a scene
// sets on it, nothing drawn.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec3.h"

class BenchMesh : public sc::Component {
public:
    std::string mesh;
    sc::Vec3 size = sc::Vec3::one();
    static void describe(sc::Fields<BenchMesh>& f);
};
