#pragma once
// The result of a path query: the straight-line corners from start to end on the mesh,
// or why there is none.
#include "platform/math/Vec3.h"

#include <string_view>
#include <vector>

namespace sc {

enum class NavPathStatus {
    Found,
    NoMesh,       // no navigation mesh was built or attached
    StartOffMesh, // nothing walkable within the search extents of the start
    EndOffMesh,   // nothing walkable within the search extents of the end
    Unreachable,  // both ends are on the mesh but not connected
};

std::string_view toString(NavPathStatus status);

struct NavPath {
    NavPathStatus status = NavPathStatus::NoMesh;
    // First corner: the start moved onto the mesh; last corner: the end moved onto
    // the mesh. Empty unless status is Found.
    std::vector<Vec3> corners;

    bool found() const { return status == NavPathStatus::Found; }
    float length() const {
        float total = 0.0f;
        for (size_t i = 1; i < corners.size(); ++i) total += Vec3::distance(corners[i - 1], corners[i]);
        return total;
    }
};

} // namespace sc
