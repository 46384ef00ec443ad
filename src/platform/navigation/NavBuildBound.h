#pragma once
// The bound on a navigation mesh build, checked before any work starts. A build
// costs about the cells of all its tiles (each tile rasterises its own square plus a
// border), and it allocates per tile, so a scene whose geometry spans kilometres
// would take minutes and gigabytes: one stray collider of 10^5 m already does.
// Such a scene gets no mesh; its agents stay put.
//
// The limit is about nine times the largest shipped scene's figure (GamePlay, 1.13
// million cells: 4 x 4 tiles of 266 x 266 cells; GamePlay1 has 3 x 3), so a level may
// still grow to some 750 m across; a scene at the limit builds in a few seconds.
#include <string>

#include "platform/math/Vec3.h"
#include "platform/navigation/NavAgentSettings.h"

namespace sc {

class NavBuildBound {
public:
    // Cells a build may cover at most.
    static constexpr double kMaxCells = 10e6;

    // The cells a build over the box lo..hi (world bounds of all geometry) covers,
    // counted in double so that any size, however absurd, counts without overflow.
    // Infinite when a bound is not finite.
    static double cells(Vec3 lo, Vec3 hi, const NavAgentSettings& settings);
    // Empty when a build over lo..hi stays within kMaxCells, else why not ("it spans
    // 100000 x 100000 m, a build of 1.73e+11 cells, above the limit of 1e+07").
    static std::string exceeded(Vec3 lo, Vec3 hi, const NavAgentSettings& settings);
};

} // namespace sc
