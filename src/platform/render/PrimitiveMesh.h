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
    // A coarser one, for far meshes, shadow maps and the low quality levels: well under
    // half the vertices of the curved kinds (boxes and planes are the same).
    static PrimitiveMesh coarse(PrimitiveKind kind);

    static PrimitiveMesh box();
    static PrimitiveMesh sphere(int slices, int stacks);
    // A sphere of flat facets: an icosahedron whose triangles are split in four
    // `subdivisions` times, the new corners pushed out onto the sphere; each facet keeps
    // its own normal (20 * 4^n triangles, three vertices each).
    static PrimitiveMesh facetedSphere(int subdivisions);
    // A sphere open at the bottom: `stacksAbove` equal bands from the horizon to the top,
    // and `bandsBelow` bands under the horizon down to `lowest` radians below it, each
    // twice as tall as the one above it. Its bands come bottom up in the indices, every
    // band under the horizon 6 * slices of them, so a draw can start above any of them.
    static PrimitiveMesh dome(int slices, int stacksAbove, int bandsBelow, float lowest);
    static PrimitiveMesh cylinder(int slices);
    static PrimitiveMesh capsule(int slices, int capStacks);
    static PrimitiveMesh plane(int cells);
    static PrimitiveMesh ring(float radius, float tubeRadius, int segments, int tubeSegments);
};

} // namespace sc::gfx
