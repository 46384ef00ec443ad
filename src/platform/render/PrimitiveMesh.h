#pragma once
// Triangle meshes of the renderer's primitives, built on the CPU (sizes as listed in
// RenderFrame.h). Triangles wind so that cross(b - a, c - a) points along the outward
// normal; seams repeat vertices so every vertex carries one unit normal.
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace sc::gfx {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    // The renderer's tessellation of each kind.
    static PrimitiveMesh build(PrimitiveKind kind);

    static PrimitiveMesh box();
    static PrimitiveMesh sphere(int slices, int stacks);
    static PrimitiveMesh cylinder(int slices);
    static PrimitiveMesh capsule(int slices, int capStacks);
    static PrimitiveMesh plane(int cells);
    static PrimitiveMesh ring(float radius, float tubeRadius, int segments, int tubeSegments);
};

} // namespace sc::gfx
