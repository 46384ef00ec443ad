#pragma once
// Internal to the mesh builder: turns the triangles and boxes overlapping one tile
// into Detour tile data through Recast's voxel pipeline (rasterise, filter, regions,
// contours, polygons, height detail). Covers walkable area only: no off-mesh links,
// no area types beyond walkable / not walkable. build() is const and keeps its
// working memory local, so several tiles may be built on different threads at once.
#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavBox.h"

#include <memory>
#include <span>
#include <string>

class rcContext;
struct rcHeightfield;

namespace sc {

// Polygon flag set on every walkable polygon; the query filter includes only it.
inline constexpr unsigned short kNavWalkFlag = 0x01;

struct NavTileData {
    struct Free {
        void operator()(unsigned char* p) const;
    };
    std::unique_ptr<unsigned char, Free> data; // allocated by Detour (dtAlloc)
    int size = 0;
    int polygons = 0;
};

class NavTileBuilder {
public:
    // verts: x, y, z per vertex; tris: three indices each; areas: one per triangle
    // (walkable or not, by slope). gridMin / gridMax bound all geometry.
    NavTileBuilder(const NavAgentSettings& settings, std::span<const float> verts, std::span<const int> tris,
                   std::span<const unsigned char> areas, std::span<const NavBox> boxes, Vec3 gridMin,
                   Vec3 gridMax);

    float tileWorldSize() const;

    // An empty result (no data, no error) when the tile holds nothing walkable.
    NavTileData build(int tileX, int tileZ, std::string& error) const;

private:
    bool fillUprightBoxes(rcContext& ctx, rcHeightfield& hf, Vec3 lo, Vec3 hi) const;
    void markBoxInteriors(rcHeightfield& hf, Vec3 lo, Vec3 hi) const;

    NavAgentSettings settings_;
    std::span<const float> verts_;
    std::span<const int> tris_;
    std::span<const unsigned char> areas_;
    std::span<const NavBox> boxes_;
    Vec3 gridMin_;
    Vec3 gridMax_;
    int walkableHeight_ = 0; // the voxel versions of the settings
    int walkableClimb_ = 0;
    int walkableRadius_ = 0;
    int borderCells_ = 0;
};

} // namespace sc
