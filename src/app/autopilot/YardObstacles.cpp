/*
 * Bakes the static colliders into a grid of clearances and tests circles against that grid and a
 * separate list of loose things. Building from the world sorts colliders into rectangles and
 * circles while growing the bounds, and the constructor then measures every cell centre against
 * every footprint. That cost is paid once; afterwards a static query is a single lookup, and
 * replacing the loose things leaves the grid untouched.
 */
#include "app/autopilot/YardObstacles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quat.h"
#include "platform/navigation/NavSceneGeometry.h"
#include "platform/physics/Collider.h"

namespace sc {

namespace {

constexpr float kGridMargin = 8; // metres of grid beyond the outermost footprint

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

} // namespace

// Measures the offset along the rectangle's own axes and keeps only what exceeds each half size,
// so inside gives 0. With half sizes 2 and 1, an offset of 5 along both leaves 3 and 4, a distance
// of 5.
float YardObstacles::distanceTo(const Rect& r, Vec3 p) {
    const Vec3 d = flat(p) - flat(r.centre);
    const float du = std::max(0.0f, std::fabs(d.dot(r.u)) - r.halfU);
    const float dv = std::max(0.0f, std::fabs(d.dot(r.v)) - r.halfV);
    return std::sqrt(du * du + dv * dv);
}

YardObstacles::YardObstacles(const std::vector<Rect>& rects, const std::vector<Circle>& circles, Vec3 lo,
                             Vec3 hi)
    : lo_(flat(lo)) {
    // Rounds up so the far edge is covered: 12.2 m takes 25 cells. At least one cell is kept for
    // an empty span.
    nx_ = std::max(1, int(std::ceil((hi.x - lo.x) / kCell)));
    nz_ = std::max(1, int(std::ceil((hi.z - lo.z) / kCell)));
    grid_.assign(size_t(nx_) * size_t(nz_), kMaxClearance);
    for (int iz = 0; iz < nz_; ++iz) {
        for (int ix = 0; ix < nx_; ++ix) {
            const Vec3 p{lo_.x + (ix + 0.5f) * kCell, 0, lo_.z + (iz + 0.5f) * kCell};
            float best = kMaxClearance;
            for (const Rect& r : rects) best = std::min(best, distanceTo(r, p));
            for (const Circle& c : circles)
                best = std::min(best, std::max(0.0f, Vec3::distance(p, flat(c.centre)) - c.radius));
            grid_[size_t(iz) * size_t(nx_) + size_t(ix)] = best;
        }
    }
}

YardObstacles YardObstacles::fromWorld(const World& world) {
    std::vector<Rect> rects;
    std::vector<Circle> circles;
    bool any = false;
    // Inverted bounds, so the first extend() replaces them whatever its position.
    Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    auto extend = [&](Vec3 c, float reach) {
        lo = {std::min(lo.x, c.x - reach), 0, std::min(lo.z, c.z - reach)};
        hi = {std::max(hi.x, c.x + reach), 0, std::max(hi.z, c.z + reach)};
        any = true;
    };
    for (Collider* c : world.findAll<Collider>()) {
        if (!NavSceneGeometry::isStatic(*c)) continue;
        const SceneObject& o = c->object();
        const ShapeDef shape = c->shapeFor(o.lossyScale());
        const Quat rotation = o.rotation();
        const Vec3 centre = o.position() + rotation * Vec3{shape.center.x, shape.center.y, shape.center.z};
        const Vec3 up = rotation * Vec3::up();
        float halfHeight = 0;
        switch (shape.kind) {
        case ShapeKind::Box: halfHeight = 0.5f * shape.size.y; break;
        case ShapeKind::Capsule: halfHeight = std::max(0.5f * shape.height, shape.radius); break;
        case ShapeKind::Sphere: halfHeight = shape.radius; break;
        }
        // Only upright shapes stand as walls; a tilted one is taken by its upright extent.
        const float reachUp = std::fabs(up.y) * halfHeight;
        if (centre.y + reachUp < kFloorTop || centre.y - reachUp > kOverhead) {
            // A floor is no obstacle, yet it must widen the grid, because cells outside the grid
            // read as blocked and open ground would be lost.
            if (shape.kind == ShapeKind::Box)
                extend(centre, std::max(0.5f * shape.size.x, 0.5f * shape.size.z)); // the floor's extent
            continue;
        }
        if (shape.kind == ShapeKind::Box) {
            Rect r;
            r.centre = flat(centre);
            r.u = flat(rotation * Vec3::right()).normalized();
            r.v = flat(rotation * Vec3::forward()).normalized();
            r.halfU = 0.5f * shape.size.x;
            r.halfV = 0.5f * shape.size.z;
            rects.push_back(r);
            extend(r.centre, std::max(r.halfU, r.halfV));
        } else {
            // Capsules and spheres are both taken as a circle of their radius, whatever their
            // tilt.
            circles.push_back({flat(centre), shape.radius});
            extend(centre, shape.radius);
        }
    }
    // With nothing to bound, the result has no grid, and staticClearance() then reports the full
    // cap everywhere instead of blocked.
    if (!any) return {};
    lo = lo - Vec3{kGridMargin, 0, kGridMargin};
    hi = hi + Vec3{kGridMargin, 0, kGridMargin};
    return YardObstacles(rects, circles, lo, hi);
}

float YardObstacles::staticClearance(Vec3 p) const {
    if (grid_.empty()) return kMaxClearance;
    // floor, not a plain cast: 0.2 m before the grid's edge is -0.4 cells, which must become -1
    // and count as outside, where a cast would give cell 0.
    const int ix = int(std::floor((p.x - lo_.x) / kCell));
    const int iz = int(std::floor((p.z - lo_.z) / kCell));
    if (ix < 0 || iz < 0 || ix >= nx_ || iz >= nz_) return 0;
    return grid_[size_t(iz) * size_t(nx_) + size_t(ix)];
}

bool YardObstacles::circleFree(Vec3 centre, float radius, float staticMargin, float looseMargin,
                               int ignore) const {
    // The grid holds the clearance of cell centres: up to half a diagonal off.
    constexpr float kSlack = 0.71f * kCell;
    // A 1 m circle with a 0.2 m margin needs a reading of about 1.56 m. Readings are capped at
    // kMaxClearance, so radius, margin and slack must total no more than 6 m for any place on a
    // grid to pass.
    if (staticClearance(centre) < radius + staticMargin + kSlack) return false;
    for (const Loose& l : loose_) {
        if (l.id == ignore) continue;
        const float reach = radius + l.circle.radius + looseMargin;
        const float dx = centre.x - l.circle.centre.x, dz = centre.z - l.circle.centre.z;
        // Comparing squares avoids a root for each loose thing; a gap exactly equal to the margin
        // passes.
        if (dx * dx + dz * dz < reach * reach) return false;
    }
    return true;
}

} // namespace sc
