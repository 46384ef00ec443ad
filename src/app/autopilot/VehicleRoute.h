#pragma once
// Routes for a vehicle: a navigation mesh built for the vehicle's size from the
// scene's static colliders as they are now (the same geometry the walkers' mesh is
// made of, NavSceneGeometry.h), kept away from walls, bystanders and the injured by
// the vehicle's half width and a margin. Rebuilt on request, since a rescue set-up
// switches its people and obstacles on after the scene has loaded.
//
// A route is the mesh path's corners; with no mesh, or no path between the two
// points, it is the straight line (the caller's steering then meets what it meets).
#include <memory>
#include <vector>

#include "platform/math/Vec3.h"

namespace sc {

class NavMesh;
class World;

class VehicleRoute {
public:
    // halfWidth: half the vehicle's width, metres.
    explicit VehicleRoute(float halfWidth) : halfWidth_(halfWidth) {}

    struct Obstacle {
        Vec3 centre;
        Vec3 halfExtents;
    };

    // Builds the mesh from the world's static colliders and the given obstacles
    // (things that move but are to be driven round, as upright boxes); false (and
    // straight-line routes) when nothing walkable came out of them.
    bool rebuild(const World& world, const std::vector<Obstacle>& obstacles = {});
    bool hasMesh() const { return mesh_ != nullptr; }

    // Corners from `from` to `to`, both ends included; `found` tells whether the mesh
    // gave them (false: the straight line).
    std::vector<Vec3> between(Vec3 from, Vec3 to, bool* found = nullptr) const;
    // Whether a point lies on the mesh within `reach` metres sideways.
    bool onMesh(Vec3 p, float reach = 0.5f) const;

private:
    float halfWidth_;
    std::shared_ptr<const NavMesh> mesh_;
};

} // namespace sc
