#include "platform/navigation/NavBuildBound.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace sc {

double NavBuildBound::cells(Vec3 lo, Vec3 hi, const NavAgentSettings& s) {
    const double w = double(hi.x) - double(lo.x), d = double(hi.z) - double(lo.z);
    if (!std::isfinite(w) || !std::isfinite(d) || !std::isfinite(double(lo.y)) ||
        !std::isfinite(double(hi.y)))
        return std::numeric_limits<double>::infinity();
    // As the builder counts them: whole cells across, whole tiles of tileCells, and
    // each tile widened by its border (the walker's radius and three cells).
    const double cs = s.cellSize, tile = s.tileCells;
    const double tilesX = std::max(1.0, std::ceil(std::max(0.0, std::round(w / cs)) / tile));
    const double tilesZ = std::max(1.0, std::ceil(std::max(0.0, std::round(d / cs)) / tile));
    const double side = tile + 2.0 * (std::ceil(double(s.radius) / cs) + 3.0);
    return tilesX * tilesZ * side * side;
}

std::string NavBuildBound::exceeded(Vec3 lo, Vec3 hi, const NavAgentSettings& settings) {
    const double n = cells(lo, hi, settings);
    if (n <= kMaxCells) return {};
    if (!std::isfinite(n)) return "its bounds are not finite numbers";
    return fmt::format("it spans {:.6g} x {:.6g} m, a build of {:.3g} cells, above the limit of {:.3g}",
                       double(hi.x) - double(lo.x), double(hi.z) - double(lo.z), n, kMaxCells);
}

} // namespace sc
