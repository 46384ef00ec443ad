#pragma once
// A built navigation mesh and the queries on it: the nearest walkable point and
// straight-corner paths. Held in memory only; built by NavMeshBuilder.
// Queries share one search state, so a mesh is queried from one thread at a time
// (the game loop's); const here means the mesh itself does not change.
#include "platform/math/Vec3.h"
#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavPath.h"

#include <memory>
#include <optional>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace sc {

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavAgentSettings& settings() const { return settings_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polygons_; }

    // The closest walkable point within `extents` (half sizes) of p, if any.
    std::optional<Vec3> nearestPoint(Vec3 p, Vec3 extents) const;
    std::optional<Vec3> nearestPoint(Vec3 p) const { return nearestPoint(p, settings_.searchExtents); }

    // Both ends are first moved onto the mesh within the settings' search extents.
    NavPath findPath(Vec3 start, Vec3 end) const;

private:
    friend class NavMeshBuilder;
    struct FreeMesh {
        void operator()(dtNavMesh* p) const;
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* p) const;
    };

    // heightRise: how far above the true floor the mesh surface lies; taken off every
    // height handed out.
    NavMesh(const NavAgentSettings& settings, std::unique_ptr<dtNavMesh, FreeMesh> mesh, int tiles,
            int polygons, float heightRise);

    // Nearest point at the mesh's own (raised) height.
    std::optional<Vec3> nearestOnMesh(Vec3 p, Vec3 extents) const;

    NavAgentSettings settings_;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    int tiles_ = 0;
    int polygons_ = 0;
    float heightRise_ = 0.0f;
};

} // namespace sc
