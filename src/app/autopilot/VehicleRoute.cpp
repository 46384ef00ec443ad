#include "app/autopilot/VehicleRoute.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavSceneGeometry.h"

namespace sc {

namespace {

// Beyond the half width: room for the corners the steering cuts.
constexpr float kMargin = 0.7f;

} // namespace

bool VehicleRoute::rebuild(const World& world, const std::vector<Obstacle>& obstacles) {
    NavMeshBuilder builder;
    NavSceneGeometry::addStaticColliders(world, builder);
    for (const Obstacle& o : obstacles) builder.addBox(o.centre, o.halfExtents);
    NavMeshBuilder::Result result = builder.build(NavAgentSettings{
        .radius = halfWidth_ + kMargin,
        .height = 2.0f,
        .maxClimb = 0.3f,
        .cellSize = 0.4f,
        .searchExtents = {4.0f, 4.0f, 4.0f},
    });
    mesh_ = result.mesh;
    return mesh_ != nullptr;
}

std::vector<Vec3> VehicleRoute::between(Vec3 from, Vec3 to, bool* found) const {
    if (found) *found = false;
    if (mesh_) {
        NavPath path = mesh_->findPath(from, to);
        if (path.found() && !path.corners.empty()) {
            if (found) *found = true;
            std::vector<Vec3> out;
            out.reserve(path.corners.size() + 1);
            for (Vec3 c : path.corners) out.push_back(c);
            // The mesh moves the end onto itself; the goal itself is where to stop
            // when it lies close beside.
            if (std::hypot(out.back().x - to.x, out.back().z - to.z) < 3.0f) out.back() = to;
            return out;
        }
    }
    return {from, to};
}

bool VehicleRoute::onMesh(Vec3 p, float reach) const {
    if (!mesh_) return true;
    auto near = mesh_->nearestPoint(p, {reach, 4.0f, reach});
    return near.has_value();
}

} // namespace sc
