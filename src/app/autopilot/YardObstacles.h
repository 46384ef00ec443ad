#pragma once
// What a vehicle must keep clear of on open ground, seen from above: the scene's
// static colliders (fences, sheds, posts) as footprints, and loose things (the
// blocks to push) as circles that move and are given anew before each plan.
//
// The static part is baked once into a clearance grid: for each cell, the distance
// from its centre to the nearest static footprint (capped), so testing a circle is
// one lookup. Colliders that lie flat on the ground (a top lower than kFloorTop) or
// hang above a vehicle (a bottom higher than kOverhead) are not obstacles; outside
// the grid counts as blocked. Everything is on the ground plane (x, z), metres.
#include <vector>

#include "platform/math/Vec3.h"

namespace sc {

class World;

class YardObstacles {
public:
    static constexpr float kFloorTop = 0.3f;
    static constexpr float kOverhead = 2.8f;
    static constexpr float kCell = 0.5f;      // metres
    static constexpr float kMaxClearance = 6; // metres; farther reads as this

    struct Rect { // an upright box's footprint
        Vec3 centre;
        Vec3 u, v; // unit axes on the ground
        float halfU = 0, halfV = 0;
    };
    struct Circle {
        Vec3 centre;
        float radius = 0;
    };
    // A loose thing; `id` tells the caller's things apart (a planner ignores one).
    struct Loose {
        Circle circle;
        int id = 0;
    };

    YardObstacles() = default;
    // The static footprints given, on a grid covering `lo`..`hi` (x, z).
    YardObstacles(const std::vector<Rect>& rects, const std::vector<Circle>& circles, Vec3 lo, Vec3 hi);
    // The world's static colliders, on a grid covering them and a margin round them.
    static YardObstacles fromWorld(const World& world);

    void setLoose(std::vector<Loose> loose) { loose_ = std::move(loose); }
    const std::vector<Loose>& loose() const { return loose_; }

    // Metres from `p` to the nearest static footprint (0 inside one or off the grid),
    // to within half a cell's diagonal.
    float staticClearance(Vec3 p) const;
    // Whether a circle keeps `staticMargin` from the static footprints and
    // `looseMargin` from every loose thing but the one with id `ignore`.
    bool circleFree(Vec3 centre, float radius, float staticMargin, float looseMargin, int ignore) const;
    bool hasGrid() const { return !grid_.empty(); }

    static float distanceTo(const Rect& r, Vec3 p);

private:
    Vec3 lo_;
    int nx_ = 0, nz_ = 0;
    std::vector<float> grid_;
    std::vector<Loose> loose_;
};

} // namespace sc
