/*
 * Answers nearest-point and path queries on a finished Detour mesh. The mesh lies heightRise_
 * above the true floor, so public queries lift their inputs by it and lower their results again,
 * while nearestOnMesh() works in the mesh's own heights. findPath() snaps both ends to polygons,
 * searches a polygon corridor, pulls it straight into corners and corrects their heights. The
 * search writes to the query's node pool even though the method is const, so searches on one
 * NavMesh must not overlap.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

namespace sc {

namespace {

// Search nodes: enough for a path across a whole city scene of small polygons.
constexpr int kMaxSearchNodes = 8192;
// Also caps the corners. A longer corridor is cut off before the end polygon and therefore
// reported as unreachable.
constexpr int kMaxPathPolys = 4096;

} // namespace

// The views point at string literals, so they stay valid for the whole run.
std::string_view toString(NavPathStatus status) {
    switch (status) {
    case NavPathStatus::Found: return "found";
    case NavPathStatus::NoMesh: return "no navigation mesh";
    case NavPathStatus::StartOffMesh: return "start off the navigation mesh";
    case NavPathStatus::EndOffMesh: return "destination off the navigation mesh";
    case NavPathStatus::Unreachable: return "destination unreachable";
    }
    return "unknown";
}

// Detour allocates these objects itself, so they must go back through its own free functions
// rather than delete.
void NavMesh::FreeMesh::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMesh::FreeQuery::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }

NavMesh::NavMesh(const NavAgentSettings& settings, std::unique_ptr<dtNavMesh, FreeMesh> mesh, int tiles,
                 int polygons, float heightRise)
    : settings_(settings), mesh_(std::move(mesh)), query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()), tiles_(tiles), polygons_(polygons),
      heightRise_(heightRise) {
    // The query keeps a plain pointer to the mesh, which must outlive it. The parameter has been
    // moved from by now, hence mesh_.
    if (query_) query_->init(mesh_.get(), kMaxSearchNodes);
    filter_->setIncludeFlags(kNavWalkFlag);
    filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

// With a rise of 0.1, a point at height 2.0 is looked up at 2.1, and a hit at 2.1 comes back as
// 2.0.
std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, Vec3 extents) const {
    std::optional<Vec3> q = nearestOnMesh({p.x, p.y + heightRise_, p.z}, extents);
    if (q) q->y -= heightRise_;
    return q;
}

std::optional<Vec3> NavMesh::nearestOnMesh(Vec3 p, Vec3 extents) const {
    if (!query_ || polygons_ == 0) return std::nullopt;
    const float center[3] = {p.x, p.y, p.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // An empty search box is a success with a zero reference, so both need testing.
    if (dtStatusFailed(query_->findNearestPoly(center, half, filter_.get(), &ref, nearest)) || ref == 0)
        return std::nullopt;
    return Vec3{nearest[0], nearest[1], nearest[2]};
}

NavPath NavMesh::findPath(Vec3 start, Vec3 end) const {
    NavPath path;
    if (!query_ || polygons_ == 0) {
        path.status = NavPathStatus::NoMesh;
        return path;
    }
    const float half[3] = {settings_.searchExtents.x, settings_.searchExtents.y, settings_.searchExtents.z};
    const float s[3] = {start.x, start.y + heightRise_, start.z};
    const float e[3] = {end.x, end.y + heightRise_, end.z};
    dtPolyRef startRef = 0, endRef = 0;
    float sp[3], ep[3];
    // The start is tested first: when both ends are off the mesh, the status names the start. A
    // failed lookup leaves the reference at 0 and counts as off the mesh too.
    query_->findNearestPoly(s, half, filter_.get(), &startRef, sp);
    if (startRef == 0) {
        path.status = NavPathStatus::StartOffMesh;
        return path;
    }
    query_->findNearestPoly(e, half, filter_.get(), &endRef, ep);
    if (endRef == 0) {
        path.status = NavPathStatus::EndOffMesh;
        return path;
    }

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus st =
        query_->findPath(startRef, endRef, sp, ep, filter_.get(), polys.data(), &polyCount, kMaxPathPolys);
    // A partial result is the search's best guess towards an end it could not reach.
    if (dtStatusFailed(st) || polyCount == 0 || polys[polyCount - 1] != endRef) {
        path.status = NavPathStatus::Unreachable;
        return path;
    }

    std::vector<float> corners(kMaxPathPolys * 3);
    int cornerCount = 0;
    // The first corner is the snapped start, which NavAgentMotion relies on when it begins walking
    // towards corner 1.
    if (dtStatusFailed(query_->findStraightPath(sp, ep, polys.data(), polyCount, corners.data(), nullptr,
                                                nullptr, &cornerCount, kMaxPathPolys)) ||
        cornerCount == 0) {
        path.status = NavPathStatus::Unreachable;
        return path;
    }
    // Inner corners sit on polygon vertices, which lack the height detail the ends
    // have: give every corner the detailed height, then the true floor's.
    const Vec3 snap{settings_.cellSize, settings_.height, settings_.cellSize};
    path.corners.reserve(cornerCount);
    for (int i = 0; i < cornerCount; ++i) {
        Vec3 c{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
        // Only the height is taken, so the corner keeps its place in the plan; without a hit it
        // keeps its polygon height.
        if (std::optional<Vec3> onMesh = nearestOnMesh(c, snap)) c.y = onMesh->y;
        // Lowered once, here, because nearestOnMesh() returns lifted heights; nearestPoint() would
        // apply the rise a second time.
        c.y -= heightRise_;
        path.corners.push_back(c);
    }
    path.status = NavPathStatus::Found;
    return path;
}

} // namespace sc
