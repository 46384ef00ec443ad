#include "platform/navigation/NavTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sc {

namespace {

struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Height of the air test above a floor cell, relative to the cell height: a floor
// whose air at this height is inside a box lies under or inside that box.
constexpr float kAirProbe = 0.25f;

} // namespace

void NavTileData::Free::operator()(unsigned char* p) const { dtFree(p); }

NavTileBuilder::NavTileBuilder(const NavAgentSettings& settings, std::span<const float> verts,
                               std::span<const int> tris, std::span<const unsigned char> areas,
                               std::span<const NavBox> boxes, Vec3 gridMin, Vec3 gridMax)
    : settings_(settings), verts_(verts), tris_(tris), areas_(areas), boxes_(boxes), gridMin_(gridMin),
      gridMax_(gridMax) {
    // Recast takes these in voxels: clearance rounds up, the climb rounds down, the
    // wall distance rounds up, so every rounding errs on the safe side.
    walkableHeight_ = static_cast<int>(std::ceil(settings.height / settings.cellHeight));
    walkableClimb_ = static_cast<int>(std::floor(settings.maxClimb / settings.cellHeight));
    walkableRadius_ = static_cast<int>(std::ceil(settings.radius / settings.cellSize));
    // Geometry this far past the tile edge still shapes the tile's border polygons.
    borderCells_ = walkableRadius_ + 3;
}

float NavTileBuilder::tileWorldSize() const {
    return static_cast<float>(settings_.tileCells) * settings_.cellSize;
}

NavTileData NavTileBuilder::build(int tileX, int tileZ, std::string& error) const {
    const float cs = settings_.cellSize;
    const float ch = settings_.cellHeight;
    const float tileSize = tileWorldSize();
    const float border = static_cast<float>(borderCells_) * cs;

    // Tile bounds proper, then widened by the border for rasterising.
    const Vec3 tileMin{gridMin_.x + tileX * tileSize, gridMin_.y, gridMin_.z + tileZ * tileSize};
    const Vec3 tileMax{tileMin.x + tileSize, gridMax_.y, tileMin.z + tileSize};
    const Vec3 lo{tileMin.x - border, tileMin.y, tileMin.z - border};
    const Vec3 hi{tileMax.x + border, tileMax.y, tileMax.z + border};
    const float bmin[3] = {lo.x, lo.y, lo.z};
    const float bmax[3] = {hi.x, hi.y, hi.z};
    const int size = settings_.tileCells + 2 * borderCells_;

    rcContext ctx(false);
    NavTileData out;

    // Triangles whose footprint touches the widened tile.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const int triCount = static_cast<int>(tris_.size() / 3);
    for (int t = 0; t < triCount; ++t) {
        float minX = verts_[tris_[t * 3] * 3], maxX = minX;
        float minZ = verts_[tris_[t * 3] * 3 + 2], maxZ = minZ;
        for (int k = 1; k < 3; ++k) {
            const int v = tris_[t * 3 + k];
            minX = std::min(minX, verts_[v * 3]);
            maxX = std::max(maxX, verts_[v * 3]);
            minZ = std::min(minZ, verts_[v * 3 + 2]);
            maxZ = std::max(maxZ, verts_[v * 3 + 2]);
        }
        if (maxX < lo.x || minX > hi.x || maxZ < lo.z || minZ > hi.z) continue;
        tris.insert(tris.end(), {tris_[t * 3], tris_[t * 3 + 1], tris_[t * 3 + 2]});
        areas.push_back(areas_[t]);
    }

    std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, cs, ch)) {
        error = "out of memory for the height field";
        return out;
    }
    if (!tris.empty() &&
        !rcRasterizeTriangles(&ctx, verts_.data(), static_cast<int>(verts_.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *hf, walkableClimb_)) {
        error = "could not rasterise the triangles";
        return out;
    }
    if (!fillUprightBoxes(ctx, *hf, lo, hi)) {
        error = "could not fill the boxes";
        return out;
    }
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb_, *hf);
    rcFilterLedgeSpans(&ctx, walkableHeight_, walkableClimb_, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight_, *hf);
    markBoxInteriors(*hf, lo, hi);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight_, walkableClimb_, *hf, *chf)) {
        error = "could not build the compact height field";
        return out;
    }
    hf.reset();
    if (!rcErodeWalkableArea(&ctx, walkableRadius_, *chf)) {
        error = "could not erode the walkable area";
        return out;
    }
    // Layer partitioning: regions without overlaps, built without a distance field;
    // polygons nearly as well shaped as watershed regions at about half the cost.
    // Small regions touching the tile border are kept, as they may continue next door.
    const int minRegion = static_cast<int>(settings_.minRegionArea / (cs * cs));
    if (!rcBuildLayerRegions(&ctx, *chf, borderCells_, minRegion)) {
        error = "could not build regions";
        return out;
    }

    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    const int maxEdgeCells = static_cast<int>(12.0f / cs);
    if (!contours || !rcBuildContours(&ctx, *chf, 1.3f, maxEdgeCells, *contours)) {
        error = "could not trace contours";
        return out;
    }
    if (contours->nconts == 0) return out;

    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, DT_VERTS_PER_POLYGON, *pmesh)) {
        error = "could not build polygons";
        return out;
    }
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, 6.0f * cs, 1.0f * ch, *dmesh)) {
        error = "could not build the height detail";
        return out;
    }
    if (pmesh->npolys == 0) return out;
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices in one tile; use smaller tiles";
        return out;
    }

    // Recast leaves every flag at 0 and Detour's filters reject flag 0: mark the
    // walkable polygons so the query filter accepts them.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.tileX = tileX;
    params.tileY = tileZ;
    params.tileLayer = 0;
    std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
    // Detour wants these in world units, unlike the voxel counts above.
    params.walkableHeight = settings_.height;
    params.walkableRadius = settings_.radius;
    params.walkableClimb = settings_.maxClimb;
    params.cs = cs;
    params.ch = ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not create the tile data";
        return out;
    }
    out.data.reset(data);
    out.size = dataSize;
    out.polygons = pmesh->npolys;
    return out;
}

bool NavTileBuilder::fillUprightBoxes(rcContext& ctx, rcHeightfield& hf, Vec3 lo, Vec3 hi) const {
    const float cs = hf.cs;
    const float ch = hf.ch;
    const float halfCell = 0.5f * cs;
    // Cells merely touching the footprint stay out, as with rasterised faces.
    constexpr float kTouch = 1e-4f;
    for (const NavBox& box : boxes_) {
        NavBox::Footprint f;
        if (!box.upright(f)) continue;
        Vec3 bLo, bHi;
        box.bounds(bLo, bHi);
        if (bHi.x <= lo.x || bLo.x >= hi.x || bHi.z <= lo.z || bLo.z >= hi.z) continue;
        // Same rounding as rasterised faces: the bottom down, the top up.
        const int smin =
            std::clamp(static_cast<int>(std::floor((f.bottom - hf.bmin[1]) / ch)), 0, RC_SPAN_MAX_HEIGHT);
        const int smax =
            std::clamp(static_cast<int>(std::ceil((f.top - hf.bmin[1]) / ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
        if (f.top < hf.bmin[1]) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor((bLo.x - hf.bmin[0]) / cs)));
        const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((bHi.x - hf.bmin[0]) / cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((bLo.z - hf.bmin[2]) / cs)));
        const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((bHi.z - hf.bmin[2]) / cs)));
        // Separating axes of a cell square and the footprint rectangle: the world x and
        // z axes and the footprint's own two.
        const float reachX = f.hu * std::abs(f.u.x) + f.hv * std::abs(f.v.x) + halfCell - kTouch;
        const float reachZ = f.hu * std::abs(f.u.z) + f.hv * std::abs(f.v.z) + halfCell - kTouch;
        const float reachU = f.hu + halfCell * (std::abs(f.u.x) + std::abs(f.u.z)) - kTouch;
        const float reachV = f.hv + halfCell * (std::abs(f.v.x) + std::abs(f.v.z)) - kTouch;
        for (int z = z0; z <= z1; ++z) {
            const float dz = hf.bmin[2] + (z + 0.5f) * cs - f.center.z;
            if (std::abs(dz) >= reachZ) continue;
            for (int x = x0; x <= x1; ++x) {
                const float dx = hf.bmin[0] + (x + 0.5f) * cs - f.center.x;
                if (std::abs(dx) >= reachX || std::abs(dx * f.u.x + dz * f.u.z) >= reachU ||
                    std::abs(dx * f.v.x + dz * f.v.z) >= reachV)
                    continue;
                // The top is level, so walkable.
                if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                               static_cast<unsigned short>(smax), RC_WALKABLE_AREA, walkableClimb_))
                    return false;
            }
        }
    }
    return true;
}

void NavTileBuilder::markBoxInteriors(rcHeightfield& hf, Vec3 lo, Vec3 hi) const {
    const float cs = hf.cs;
    const float ch = hf.ch;
    for (const NavBox& box : boxes_) {
        NavBox::Footprint upright;
        if (box.upright(upright)) continue; // already solid
        Vec3 bLo, bHi;
        box.bounds(bLo, bHi);
        if (bHi.x < lo.x || bLo.x > hi.x || bHi.z < lo.z || bLo.z > hi.z) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor((bLo.x - hf.bmin[0]) / cs)));
        const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((bHi.x - hf.bmin[0]) / cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((bLo.z - hf.bmin[2]) / cs)));
        const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((bHi.z - hf.bmin[2]) / cs)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                for (rcSpan* s = hf.spans[x + z * hf.width]; s; s = s->next) {
                    if (s->area == RC_NULL_AREA) continue;
                    // The span's top is the floor; rasterising rounds it up, so the
                    // top face of a box itself always tests as outside.
                    const Vec3 air{hf.bmin[0] + (x + 0.5f) * cs, hf.bmin[1] + (s->smax + kAirProbe) * ch,
                                   hf.bmin[2] + (z + 0.5f) * cs};
                    if (box.contains(air)) s->area = RC_NULL_AREA;
                }
            }
        }
    }
}

} // namespace sc
