#pragma once
// Collects world-space geometry (triangle soups and solid boxes) and builds a tiled
// navigation mesh for one kind of walker. The mesh lives in memory only.
//
// Winding: a triangle is walkable when (b - a) x (c - a) points up within the slope
// limit; one facing down is a ceiling. addBox gets its windings right by itself and
// also treats the box's inside as solid; a triangle soup is surfaces only.
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/navigation/NavAgentSettings.h"
#include "platform/navigation/NavBox.h"
#include "platform/navigation/NavMesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sc {

class NavMeshBuilder {
public:
    struct Result {
        std::shared_ptr<const NavMesh> mesh; // null when the build failed
        std::string error;                   // why, when it failed
    };

    // Adds nothing and returns false unless indices come in threes within range.
    bool addTriangles(std::span<const Vec3> vertices, std::span<const int> indices);
    // A box of half sizes `halfExtents` turned by `rotation` about its centre.
    void addBox(Vec3 center, Vec3 halfExtents, Quat rotation = {});

    // Triangles to rasterise: the soups' and the tilted boxes' faces.
    size_t triangleCount() const { return tris_.size() / 3; }
    size_t boxCount() const { return boxes_.size(); }
    void clear();

    // A hash of the geometry added and the settings: equal fingerprints build equal meshes.
    std::uint64_t fingerprint(const NavAgentSettings& settings) const;

    // Builds tiles on several threads; takes tens of milliseconds for a street scene
    // of a few hundred boxes. Geometry beyond NavBuildBound's limit, or with
    // coordinates that are not finite, builds nothing (an error, at once).
    Result build(const NavAgentSettings& settings = {}) const;
    // The work a build of what was added would cover, in NavBuildBound's cells.
    double cells(const NavAgentSettings& settings = {}) const;
    // The world bounds of what was added (zero when nothing was).
    void bounds(Vec3& lo, Vec3& hi) const;

private:
    void gridBounds(const NavAgentSettings& settings, float bmin[3], float bmax[3]) const;

    std::vector<float> verts_; // x, y, z per vertex
    std::vector<int> tris_;
    std::vector<NavBox> boxes_;
};

} // namespace sc
