#pragma once
// Meshes that never move, merged into a few world-space triangle lists: one per cull
// cell (a square of kCellSize metres across, by the mesh's centre), each holding its
// meshes' triangles already transformed, with the colour on every vertex. The renderer
// draws a visible cell with one call whatever number of meshes it holds, and puts the
// cells' shadow casters into the static shadow map.
//
// Only opaque meshes belong here (blended ones are sorted per frame) and only small
// ones (accepts()): a big mesh (the ground, a building) is drawn alone anyway and would
// stretch its cell's bounds over half the city, defeating the cull.
//
// Pure data, built once when the set of merged meshes changes; version() is unique to
// each build in the process, so a renderer knows when its uploaded copy is stale.
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderMath.h"

namespace sc::gfx {

struct MergedVertex {
    float px, py, pz;
    float nx, ny, nz;
    std::uint8_t colour[4]; // linear 0..255, read as normalised
};

struct StaticCell {
    std::vector<MergedVertex> vertices;
    // The shadow casters' triangles first (casterIndices of them), then the others.
    std::vector<std::uint32_t> indices;
    std::size_t casterIndices = 0;
    // World-space boxes: of every triangle, and of the casters' (empty when none cast).
    Vec3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    Vec3 casterMin{1e30f, 1e30f, 1e30f}, casterMax{-1e30f, -1e30f, -1e30f};
    int meshes = 0;

    Vec3 centre() const { return (min + max) * 0.5f; }
    float radius() const { return (max - min).length() * 0.5f; }
    bool hasCasters() const { return casterIndices > 0; }
};

class StaticGeometry {
public:
    static constexpr float kCellSize = 64.0f;
    // Meshes up to this bounding radius are merged (a parked car, a lamp, a kerb).
    static constexpr float kMaxRadius = 6.0f;
    // Curved meshes under kFineRadius take the coarse tessellation, the others a middle
    // one (a tree's crown, a fir's tier): none is so large that the fine one shows.
    static constexpr float kFineRadius = 1.0f;
    static constexpr float kFarthest = 1e6f; // metres from the origin a merged mesh may stand

    // How finely the curved meshes are tessellated: Normal as kFineRadius says, Lowest
    // (the lowest quality level) every one with the fewest vertices that still reads as
    // round: fewer triangles for every curved kind (a crown 48 instead of the default's 80).
    enum class Detail { Normal, Lowest };

    // Whether a mesh may be merged: opaque and small. Whether it stays still is the
    // caller's to know.
    static bool accepts(const MeshInstance& mesh);
    // Merges the meshes (each must pass accepts()). Small curved meshes use a coarser
    // tessellation (see kFineRadius): their vertices are paid for in every frame that
    // shows their cell, however far they stand.
    static StaticGeometry build(const std::vector<MeshInstance>& meshes, Detail detail = Detail::Normal);

    const std::vector<StaticCell>& cells() const { return cells_; }
    std::uint64_t version() const { return version_; }
    // As built, also after releaseTriangles().
    std::size_t vertexCount() const { return vertexCount_; }
    std::size_t triangleCount() const { return triangleCount_; }
    int meshCount() const;
    Detail detail() const { return detail_; }

    // Frees every cell's vertices and indices once a renderer holds its own copy (about
    // 2 MiB for a city); the bounds and counts stay. A renderer that has not uploaded
    // this version cannot any more: the owner merges the meshes anew for it, which makes
    // a new version.
    void releaseTriangles();
    bool trianglesReleased() const { return released_; }

private:
    std::vector<StaticCell> cells_;
    std::uint64_t version_ = 0;
    std::size_t vertexCount_ = 0, triangleCount_ = 0;
    bool released_ = false;
    Detail detail_ = Detail::Normal;
};

} // namespace sc::gfx
