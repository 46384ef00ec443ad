/*
 * Builds the vertex and index lists of the renderer's primitives on the CPU, keeping no state
 * between calls. Shapes round about the y axis (sphere, dome, cylinder, capsule) are described as
 * a profile of points, which lathe turns into rows of vertices and joins with triangles; addArc
 * supplies the curved stretches. Box, plane, ring and faceted sphere write their vertices
 * directly. build and coarse pick a shape and its tessellation from a PrimitiveKind. Corner order
 * matters throughout, because the renderer culls back faces by winding.
 */
#include "platform/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <numbers>

namespace sc::gfx {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

// One point of a profile turned around the y axis: radius from the axis, height, and
// the profile normal (radial and vertical parts). `startsBand` false means this point
// begins a new surface (a hard edge) and is not joined to the point before it.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
    bool joinsPrevious = true;
};

// Turns a profile around y. Points on the axis (radius 0) close a cap with a fan of
// single triangles instead of degenerate quads.
PrimitiveMesh lathe(const std::vector<ProfilePoint>& profile, int slices) {
    PrimitiveMesh mesh;
    const auto columns = static_cast<std::uint32_t>(slices + 1);
    for (const ProfilePoint& p : profile) {
        // One column more than there are slices: the last repeats the first at a full turn, so
        // column j + 1 exists for every slice and the indices need no wrap-around.
        for (int j = 0; j <= slices; ++j) {
            // slices must be at least 1, or this divides zero by zero.
            float theta = kTwoPi * static_cast<float>(j) / static_cast<float>(slices);
            float s = std::sin(theta), c = std::cos(theta);
            // The normal is turned but not rescaled, so a profile has to supply unit normals.
            mesh.vertices.push_back(
                {p.radius * s, p.y, p.radius * c, p.normalRadial * s, p.normalY, p.normalRadial * c});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        // The flag is read from the upper point of each pair, so the first point's flag has no
        // effect.
        if (!profile[i + 1].joinsPrevious) continue;
        bool lowOnAxis = profile[i].radius == 0.0f;
        bool highOnAxis = profile[i + 1].radius == 0.0f;
        if (lowOnAxis && highOnAxis) continue;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            // Row i starts at i * columns. With 32 slices there are 33 columns, so i = 1, j = 0
            // gives a = 33, b = 34, c = 66, d = 67.
            std::uint32_t a = static_cast<std::uint32_t>(i) * columns + j;
            std::uint32_t b = a + 1, c = a + columns, d = c + 1;
            // Winding comes out outward only if the profile runs from the bottom pole or cap, up
            // the side, to the top; a reversed profile would turn every triangle inside out.
            if (!highOnAxis) mesh.indices.insert(mesh.indices.end(), {lowOnAxis ? a : b, d, c});
            if (!lowOnAxis) mesh.indices.insert(mesh.indices.end(), {a, b, c});
        }
    }
    return mesh;
}

// Quarter arc of a sphere of `radius` centred at height `centreY`, from angle a0 to a1
// (radians from the south pole), as profile points.
void addArc(std::vector<ProfilePoint>& out, float radius, float centreY, float a0, float a1, int steps) {
    for (int k = 0; k <= steps; ++k) {
        // steps must be at least 1. Both ends are included, so an arc adds steps + 1 points.
        float a = a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(steps);
        float nr = std::sin(a), ny = -std::cos(a);
        // Exact zero on the poles so the lathe recognises them.
        float r = (k == 0 && a0 == 0.0f) || (k == steps && a1 == kPi) ? 0.0f : radius * nr;
        // The first point is marked as joined too, so an arc appended to an existing profile
        // connects to its last point; dome and capsule rely on this.
        out.push_back({r, centreY + radius * ny, nr, ny, true});
    }
}

} // namespace

PrimitiveMesh PrimitiveMesh::build(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Box: return box();
    case PrimitiveKind::Cylinder: return cylinder(32);
    case PrimitiveKind::Sphere: return sphere(32, 16);
    case PrimitiveKind::Capsule: return capsule(32, 8);
    case PrimitiveKind::Plane: return plane(10);
    case PrimitiveKind::Ring: return ring(0.5f, 0.05f, 48, 12);
    }
    // Reached only by a value that is none of the enumerators.
    return box();
}

PrimitiveMesh PrimitiveMesh::coarse(PrimitiveKind kind) {
    switch (kind) {
    case PrimitiveKind::Cylinder: return cylinder(12);
    // 9 rows of 13 vertices, 117 in all, against 17 rows of 33, or 561, in build.
    case PrimitiveKind::Sphere: return sphere(12, 8);
    case PrimitiveKind::Capsule: return capsule(12, 3);
    case PrimitiveKind::Ring: return ring(0.5f, 0.05f, 24, 6);
    default: return build(kind);
    }
}

PrimitiveMesh PrimitiveMesh::box() {
    PrimitiveMesh mesh;
    // Each face: its normal and two in-face axes u, v with cross(u, v) = normal.
    struct Face {
        float n[3], u[3], v[3];
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        // Faces share no vertices, as each needs its own normal: the third face starts at 8 and
        // adds 8, 9, 10, 8, 10, 11.
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& c : corners) {
            MeshVertex v{};
            // For the first face, corner (-0.5, -0.5) lands at (0.5, -0.5, -0.5).
            v.px = f.n[0] * 0.5f + f.u[0] * c[0] + f.v[0] * c[1];
            v.py = f.n[1] * 0.5f + f.u[1] * c[0] + f.v[1] * c[1];
            v.pz = f.n[2] * 0.5f + f.u[2] * c[0] + f.v[2] * c[1];
            v.nx = f.n[0];
            v.ny = f.n[1];
            v.nz = f.n[2];
            mesh.vertices.push_back(v);
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::sphere(int slices, int stacks) {
    std::vector<ProfilePoint> profile;
    addArc(profile, 0.5f, 0.0f, 0.0f, kPi, stacks);
    return lathe(profile, slices);
}

PrimitiveMesh PrimitiveMesh::facetedSphere(int subdivisions) {
    struct P {
        float x, y, z;
    };
    const auto onSphere = [](P p) {
        const float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        return P{p.x / l * 0.5f, p.y / l * 0.5f, p.z / l * 0.5f};
    };
    const float g = (1.0f + std::sqrt(5.0f)) / 2;
    const P corners[12] = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                           {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::vector<std::array<P, 3>> triangles;
    for (const auto& f : faces)
        triangles.push_back({onSphere(corners[f[0]]), onSphere(corners[f[1]]), onSphere(corners[f[2]])});
    for (int n = 0; n < subdivisions; ++n) {
        std::vector<std::array<P, 3>> finer;
        finer.reserve(triangles.size() * 4);
        // The sum needs no halving, since onSphere rescales it anyway. Two triangles sharing an
        // edge add the same two corners, so they get identical midpoints and no crack opens.
        const auto mid = [&](P a, P b) { return onSphere({a.x + b.x, a.y + b.y, a.z + b.z}); };
        for (const auto& [a, b, c] : triangles) {
            const P ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            finer.push_back({a, ab, ca});
            finer.push_back({ab, b, bc});
            finer.push_back({ca, bc, c});
            finer.push_back({ab, bc, ca});
        }
        // Replaced only after the loop, whose a, b and c refer into the old list.
        triangles = std::move(finer);
    }
    PrimitiveMesh mesh;
    mesh.vertices.reserve(triangles.size() * 3);
    mesh.indices.reserve(triangles.size() * 3);
    for (const auto& t : triangles) {
        // Turned so that cross(b - a, c - a) points outwards, with that as the facet's normal.
        const P e1{t[1].x - t[0].x, t[1].y - t[0].y, t[1].z - t[0].z};
        const P e2{t[2].x - t[0].x, t[2].y - t[0].y, t[2].z - t[0].z};
        P n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        // The sphere is centred on the origin, so a corner's position serves as the outward
        // direction to test against.
        const bool inwards = n.x * t[0].x + n.y * t[0].y + n.z * t[0].z < 0;
        // A negative length makes the division below flip the normal as well as normalise it.
        const float l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) * (inwards ? -1.0f : 1.0f);
        n = {n.x / l, n.y / l, n.z / l};
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const P& p : t) mesh.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
        if (inwards)
            mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
        else
            mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::dome(int slices, int stacksAbove, int bandsBelow, float lowest) {
    std::vector<ProfilePoint> profile;
    // Angles from the bottom pole: the horizon is at a quarter turn.
    for (int k = 0; k < bandsBelow; ++k) {
        // The distance below the horizon halves with each k: a lowest of 22.5 degrees and 4 bands
        // give 22.5, 11.25, 5.625 and 2.8125 degrees. Keep lowest under a quarter turn: a first
        // point on the axis would make a fan of 3 * slices indices, and the renderer skips hidden
        // bands in steps of 6 * slices.
        const float a = kPi / 2 - lowest / static_cast<float>(1 << k);
        profile.push_back({0.5f * std::sin(a), -0.5f * std::cos(a), std::sin(a), -std::cos(a), true});
    }
    // Its first point is the horizon itself, which closes the topmost band below it.
    addArc(profile, 0.5f, 0.0f, kPi / 2, kPi, stacksAbove);
    return lathe(profile, slices);
}

PrimitiveMesh PrimitiveMesh::cylinder(int slices) {
    // h is half the height: the side runs from -1 to 1.
    const float r = 0.5f, h = 1.0f;
    std::vector<ProfilePoint> profile = {
        {0, -h, 0, -1, true}, {r, -h, 0, -1, true}, // bottom cap
        {r, -h, 1, 0, false}, {r, h, 1, 0, true},   // side
        {r, h, 0, 1, false},  {0, h, 0, 1, true},   // top cap
    };
    return lathe(profile, slices);
}

PrimitiveMesh PrimitiveMesh::capsule(int slices, int capStacks) {
    // Two hemispheres of radius 0.5 whose centres sit 0.5 from the ends, joined by a
    // straight side; total height 2.
    std::vector<ProfilePoint> profile;
    addArc(profile, 0.5f, -0.5f, 0.0f, kPi / 2, capStacks);
    std::vector<ProfilePoint> top;
    addArc(top, 0.5f, 0.5f, kPi / 2, kPi, capStacks);
    // The bottom arc ends at radius 0.5, y = -0.5 and the top one starts at radius 0.5, y = 0.5.
    // Joining those two points makes the straight side, and as both normals are radial the shading
    // stays smooth across it.
    profile.insert(profile.end(), top.begin(), top.end());
    return lathe(profile, slices);
}

PrimitiveMesh PrimitiveMesh::plane(int cells) {
    PrimitiveMesh mesh;
    const float size = 10.0f;
    const auto columns = static_cast<std::uint32_t>(cells + 1);
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix) {
            // cells must be at least 1. With 10 cells the grid has 11 x 11 vertices, one unit
            // apart.
            float x = -size / 2 + size * static_cast<float>(ix) / static_cast<float>(cells);
            float z = -size / 2 + size * static_cast<float>(iz) / static_cast<float>(cells);
            mesh.vertices.push_back({x, 0, z, 0, 1, 0});
        }
    for (std::uint32_t iz = 0; iz < static_cast<std::uint32_t>(cells); ++iz)
        for (std::uint32_t ix = 0; ix < static_cast<std::uint32_t>(cells); ++ix) {
            std::uint32_t a = iz * columns + ix;
            std::uint32_t right = a + 1, forward = a + columns;
            // Going to +z first and then +x makes the cross product point along +y.
            mesh.indices.insert(mesh.indices.end(), {a, forward, right, right, forward, forward + 1});
        }
    return mesh;
}

PrimitiveMesh PrimitiveMesh::ring(float radius, float tubeRadius, int segments, int tubeSegments) {
    PrimitiveMesh mesh;
    const auto columns = static_cast<std::uint32_t>(tubeSegments + 1);
    for (int i = 0; i <= segments; ++i) {
        // The modulo gives the closing row exactly the angle of the first, so the seam's positions
        // match bit for bit; the tube angle below does the same. Both counts must be at least 1.
        float u = kTwoPi * static_cast<float>(i % segments) / static_cast<float>(segments);
        float cu = std::cos(u), su = std::sin(u);
        for (int k = 0; k <= tubeSegments; ++k) {
            float v = kTwoPi * static_cast<float>(k % tubeSegments) / static_cast<float>(tubeSegments);
            float cv = std::cos(v), sv = std::sin(v);
            // The tube's cross-section is spanned by the radial direction (cu, su, 0) and the z
            // axis, so this is already of unit length. At u = v = 0 the normal is +x and, for
            // radius 0.5 and tube 0.05, the vertex is (0.55, 0, 0).
            float nx = cv * cu, ny = cv * su, nz = sv;
            mesh.vertices.push_back(
                {radius * cu + tubeRadius * nx, radius * su + tubeRadius * ny, tubeRadius * nz, nx, ny, nz});
        }
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(tubeSegments); ++k) {
            std::uint32_t a = i * columns + k;
            // b is one step along the ring and c one step around the tube; at u = v = 0 these
            // point to +y and +z, whose cross product is the outward +x.
            std::uint32_t b = a + columns, c = a + 1, d = b + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    return mesh;
}

} // namespace sc::gfx
