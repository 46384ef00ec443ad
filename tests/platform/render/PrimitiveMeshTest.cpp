#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/PrimitiveMesh.h"

namespace sc::gfx {
namespace {

struct MeshCase {
    const char* name;
    PrimitiveMesh mesh;
    std::size_t vertices, indices;
    bool closed;
    float extent[3]; // half-sizes of the bounding box
};

std::vector<MeshCase> cases() {
    return {
        {"box", PrimitiveMesh::box(), 24, 36, true, {0.5f, 0.5f, 0.5f}},
        // 9 profile rows of 9 columns; 8 slices x (6 bands of 2 + 2 pole fans of 1).
        {"sphere", PrimitiveMesh::sphere(8, 8), 81, 8 * (6 * 2 + 2) * 3, true, {0.5f, 0.5f, 0.5f}},
        // 80 facets of 3 vertices; the first split puts corners on the axes.
        {"faceted sphere", PrimitiveMesh::facetedSphere(1), 240, 240, true, {0.5f, 0.5f, 0.5f}},
        // 6 profile points (cap rim and side edges doubled for hard edges).
        {"cylinder", PrimitiveMesh::cylinder(8), 6 * 9, 8 * (1 + 2 + 1) * 3, true, {0.5f, 1.0f, 0.5f}},
        {"capsule",
         PrimitiveMesh::capsule(8, 4),
         10 * 9,
         8 * (2 * 3 * 2 + 2 + 2) * 3,
         true,
         {0.5f, 1.0f, 0.5f}},
        {"plane", PrimitiveMesh::plane(4), 25, 4 * 4 * 6, false, {5.0f, 0.0f, 5.0f}},
        {"ring", PrimitiveMesh::ring(0.5f, 0.05f, 12, 8), 13 * 9, 12 * 8 * 6, true, {0.55f, 0.55f, 0.05f}},
    };
}

// Positions rounded to 1e-4 so seam duplicates weld together.
using Key = std::tuple<long, long, long>;
Key keyOf(const MeshVertex& v) {
    return {std::lround(v.px * 1e4f), std::lround(v.py * 1e4f), std::lround(v.pz * 1e4f)};
}

TEST(PrimitiveMeshTest, CountsBoundsNormalsWindingAndClosure) {
    for (const MeshCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const PrimitiveMesh& m = c.mesh;
        EXPECT_EQ(m.vertices.size(), c.vertices);
        ASSERT_EQ(m.indices.size(), c.indices);
        float hi[3] = {0, 0, 0};
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
            hi[0] = std::max(hi[0], std::fabs(v.px));
            hi[1] = std::max(hi[1], std::fabs(v.py));
            hi[2] = std::max(hi[2], std::fabs(v.pz));
        }
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(hi[axis], c.extent[axis], 1e-3f) << "axis " << axis;

        // Every triangle is wound so its face normal points the way its vertex normals do,
        // and (for closed meshes) every edge is shared by exactly one triangle running the
        // other way: no holes, no flipped triangles.
        std::map<std::pair<Key, Key>, int> directed;
        for (std::size_t t = 0; t < m.indices.size(); t += 3) {
            const MeshVertex* v[3];
            for (int k = 0; k < 3; ++k) {
                ASSERT_LT(m.indices[t + static_cast<std::size_t>(k)], m.vertices.size());
                v[k] = &m.vertices[m.indices[t + static_cast<std::size_t>(k)]];
            }
            float e1[3] = {v[1]->px - v[0]->px, v[1]->py - v[0]->py, v[1]->pz - v[0]->pz};
            float e2[3] = {v[2]->px - v[0]->px, v[2]->py - v[0]->py, v[2]->pz - v[0]->pz};
            float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                          e1[0] * e2[1] - e1[1] * e2[0]};
            float area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            ASSERT_GT(area, 1e-8f) << "degenerate triangle " << t / 3;
            float along = 0;
            for (int k = 0; k < 3; ++k) along += n[0] * v[k]->nx + n[1] * v[k]->ny + n[2] * v[k]->nz;
            EXPECT_GT(along, 0.0f) << "triangle " << t / 3 << " faces inwards";
            for (int k = 0; k < 3; ++k) ++directed[{keyOf(*v[k]), keyOf(*v[(k + 1) % 3])}];
        }
        int open = 0;
        for (const auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1) << "edge used twice in one direction";
            if (directed.find({edge.second, edge.first}) == directed.end()) ++open;
        }
        if (c.closed)
            EXPECT_EQ(open, 0);
        else
            EXPECT_EQ(open, 4 * 4); // the plane's border edges
    }
}

TEST(PrimitiveMeshTest, EveryKindHasAMesh) {
    for (int k = 0; k < kPrimitiveKindCount; ++k) {
        PrimitiveMesh m = PrimitiveMesh::build(static_cast<PrimitiveKind>(k));
        EXPECT_FALSE(m.indices.empty()) << "kind " << k;
        EXPECT_EQ(m.indices.size() % 3, 0u);
        PrimitiveMesh c = PrimitiveMesh::coarse(static_cast<PrimitiveKind>(k));
        EXPECT_EQ(c.indices.size() % 3, 0u);
        for (std::uint32_t i : c.indices) ASSERT_LT(i, c.vertices.size()) << "kind " << k;
        const bool curved = k != int(PrimitiveKind::Box) && k != int(PrimitiveKind::Plane);
        if (curved)
            EXPECT_LT(c.vertices.size() * 2, m.vertices.size()) << "kind " << k;
        else
            EXPECT_EQ(c.vertices.size(), m.vertices.size()) << "kind " << k;
    }
}

} // namespace
} // namespace sc::gfx
