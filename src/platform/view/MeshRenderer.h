#pragma once
// Draws its object as one primitive mesh of a flat colour, at the object's world
// position, rotation and lossy scale, while the component is enabled and its object is
// active in the hierarchy. Primitive sizes in their own space: Box a unit cube; Sphere
// diameter 1; Cylinder and Capsule diameter 1 and height 2 along y; Plane 10x10 on xz
// facing up; Ring a torus of radius 0.5 in the xy plane (driven through along z).
// A colour with alpha below 1 is drawn blended.
#include <utility>

#include "platform/core/Codec.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Color.h"

namespace sc {

enum class MeshPrimitive { Box, Cylinder, Sphere, Capsule, Plane, Ring };

template <> struct EnumNames<MeshPrimitive> {
    static constexpr std::pair<const char*, MeshPrimitive> values[] = {
        {"Box", MeshPrimitive::Box},       {"Cylinder", MeshPrimitive::Cylinder},
        {"Sphere", MeshPrimitive::Sphere}, {"Capsule", MeshPrimitive::Capsule},
        {"Plane", MeshPrimitive::Plane},   {"Ring", MeshPrimitive::Ring},
    };
};

class MeshRenderer : public Component {
public:
    MeshPrimitive primitive = MeshPrimitive::Box;
    Color color = Color::white();
    bool castShadows = true;

    static void describe(Fields<MeshRenderer>& f);
};

} // namespace sc
