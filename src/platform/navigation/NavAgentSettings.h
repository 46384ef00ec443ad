#pragma once
// What kind of walker a navigation mesh is built for, and how finely. Defaults fit a
// person in a city street scene; a vehicle mesh overrides the body sizes, e.g.
//   NavAgentSettings{.radius = 1.2f, .height = 2.0f, .cellSize = 0.4f}.
// All sizes in metres, angles in degrees.
#include "platform/math/Vec3.h"

namespace sc {

struct NavAgentSettings {
    float radius = 0.4f;   // kept away from walls by this much
    float height = 2.0f;   // clearance needed under ceilings and overhangs
    float maxClimb = 0.4f; // highest step walked up or down
    float maxSlopeDegrees = 45.0f;

    // Horizontal voxel size. Walls keep the walker away by the radius rounded up to
    // whole cells: 0.4 m is 2 cells, 0.5 m, a margin nobody sees in a street metres
    // wide. A 400 x 400 m scene is then 1600 x 1600 cells in 7 x 7 tiles of 64 m,
    // built in about 0.6 s on one core and 0.15 s on eight (0.2 m cells would give
    // the exact radius for 1.6 times the time).
    float cellSize = 0.25f;
    // Vertical voxel size: floor heights come out within half of it (2.5 cm), and
    // the climb limit is resolved to an eighth of itself. Costs next to nothing:
    // the work grows with the cells across, not with the layers up (at most 8191
    // layers, 409 m, above the lowest geometry).
    float cellHeight = 0.05f;
    // Tile edge in cells (256 x 0.25 m = 64 m). Each tile is an independent build
    // and owns its polygons, which also keeps every tile far below Detour's 16-bit
    // vertex limit however dense the city is.
    int tileCells = 256;

    // How far from a queried point the mesh is searched (half sizes of a box around
    // it). A point farther from every polygon than this is off the mesh.
    Vec3 searchExtents{2.0f, 4.0f, 2.0f};

    // Regions smaller than this (m^2) are dropped as noise unless they touch a tile edge.
    float minRegionArea = 2.0f;
};

} // namespace sc
