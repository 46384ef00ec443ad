// Merging still meshes (no GL): which meshes may join, how they fall into cells, the
// casters' leading run of triangles, and the draw list's cull of the cells.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/StaticGeometry.h"

namespace sc::gfx {
namespace {

Mat4 placed(float x, float y, float z, float s = 1) {
    return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, x, y, z, 1};
}

TEST(StaticGeometryTest, OnlySmallOpaqueMeshesMayJoin) {
    struct Case {
        MeshInstance mesh;
        bool accepted;
        const char* what;
    } cases[] = {
        {{.kind = PrimitiveKind::Box, .model = placed(0, 0, 0), .colour = {1, 1, 1, 1}}, true, "a kerb"},
        {{.kind = PrimitiveKind::Box, .model = placed(0, 0, 0), .colour = {1, 1, 1, 0.5f}}, false, "blended"},
        {{.kind = PrimitiveKind::Plane, .model = placed(0, 0, 0, 0.1f), .colour = {1, 1, 1, 1}},
         false,
         "a plane"},
        {{.kind = PrimitiveKind::Box, .model = placed(0, 0, 0, 20), .colour = {1, 1, 1, 1}},
         false,
         "a building"},
        {{.kind = PrimitiveKind::Box, .model = placed(1e30f * 10, 0, 0), .colour = {1, 1, 1, 1}},
         false,
         "too far for a cell"},
        {{.kind = PrimitiveKind::Box, .model = placed(std::nanf(""), 0, 0), .colour = {1, 1, 1, 1}},
         false,
         "no place"},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticGeometry::accepts(c.mesh), c.accepted) << c.what;
}

TEST(StaticGeometryTest, CellsHoldTheirMeshesInWorldSpaceCastersFirstAndTheDrawListCullsThem) {
    const float far = StaticGeometry::kCellSize * 3;
    const std::vector<MeshInstance> meshes = {
        {.kind = PrimitiveKind::Box, .model = placed(1, 0, 10), .colour = {1, 0, 0, 1}, .castShadows = false},
        {.kind = PrimitiveKind::Box, .model = placed(3, 0, 10, 2), .colour = {0, 1, 0, 1}},
        {.kind = PrimitiveKind::Box,
         .model = placed(0, 0, -far),
         .colour = {0, 0, 1, 1}}, // behind the camera
    };
    const StaticGeometry g = StaticGeometry::build(meshes);
    ASSERT_EQ(g.cells().size(), 2u);
    EXPECT_EQ(g.meshCount(), 3);
    EXPECT_NE(StaticGeometry::build(meshes).version(), g.version()) << "every build is told apart";
    const StaticCell* near = nullptr;
    for (const StaticCell& c : g.cells())
        if (c.meshes == 2) near = &c;
    ASSERT_NE(near, nullptr);
    // The two boxes span x 0.5..4 (the second is 2 m wide), y -1..1, z 9..11.
    EXPECT_FLOAT_EQ(near->min.x, 0.5f);
    EXPECT_FLOAT_EQ(near->max.x, 4.0f);
    EXPECT_FLOAT_EQ(near->min.y, -1.0f);
    EXPECT_FLOAT_EQ(near->max.z, 11.0f);
    EXPECT_FLOAT_EQ(near->casterMin.x, 2.0f) << "only the green box casts";
    // The caster's triangles lead: every index of the run points at green vertices.
    ASSERT_EQ(near->casterIndices, 36u);
    for (std::size_t i = 0; i < near->indices.size(); ++i)
        EXPECT_EQ(near->vertices[near->indices[i]].colour[1] == 255, i < near->casterIndices) << i;

    // Seen from the origin along +z, the cell behind is culled (its mesh counted).
    RenderFrame f;
    f.staticGeometry = std::make_shared<StaticGeometry>(g);
    const Mat4 view = math::viewFromBasis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    DrawList list;
    list.build(f, Frustum(Mat4::perspective(1.0472f, 1.5f, 0.3f, 1000.0f) * view), {0, 0, 0}, Frustum(),
               LightBasis::along({0, -1, 0}));
    ASSERT_EQ(list.staticCells().size(), 1u);
    EXPECT_EQ(&g.cells()[static_cast<std::size_t>(list.staticCells()[0])] - g.cells().data(),
              near - g.cells().data());
    EXPECT_EQ(list.culled(), 1);
    // Both cells' casters stretch the static shadow map's box, seen or not.
    EXPECT_LT(list.staticBounds().min.y, -far + 1) << "the light's up is the world's -z here";
}

TEST(StaticGeometryTest, CurvedMeshesTakeCoarserTessellationsThanWhenDrawnAlone) {
    // A sphere's bounding radius is half its scale: a bollard's cap, then a tree's crown
    // and the largest a cell takes; boxes keep their 24 corners whatever their size.
    const auto vertices = [](PrimitiveKind kind, float scale) {
        return StaticGeometry::build(
                   {{.kind = kind, .model = placed(0, 0, 0, scale), .colour = {1, 1, 1, 1}}})
            .vertexCount();
    };
    const std::size_t coarse = PrimitiveMesh::coarse(PrimitiveKind::Sphere).vertices.size();
    const std::size_t fine = PrimitiveMesh::build(PrimitiveKind::Sphere).vertices.size();
    EXPECT_EQ(vertices(PrimitiveKind::Sphere, 1.5f), coarse);
    const std::size_t crown = vertices(PrimitiveKind::Sphere, 4);
    EXPECT_GT(crown, coarse);
    EXPECT_LE(crown * 2, fine) << "a crown has well under the fine sphere's vertices";
    EXPECT_EQ(vertices(PrimitiveKind::Sphere, 2 * StaticGeometry::kMaxRadius), crown);
    EXPECT_EQ(vertices(PrimitiveKind::Box, 0.5f), vertices(PrimitiveKind::Box, 10));
}

TEST(StaticGeometryTest, TheLowestDetailCutsTheCurvedMeshesTrianglesAndKeepsTheirPlaceAndSize) {
    // A crown, a bollard's cap, a post and a kerb, in one cell.
    const std::vector<MeshInstance> meshes = {
        {.kind = PrimitiveKind::Sphere, .model = placed(10, 4, 10, 4), .colour = {0, 1, 0, 1}},
        {.kind = PrimitiveKind::Sphere, .model = placed(13, 1, 10, 0.3f), .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Cylinder, .model = placed(7, 2, 10, 0.5f), .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Capsule, .model = placed(10, 1, 13, 0.5f), .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Box, .model = placed(10, 0, 7, 2), .colour = {1, 1, 1, 1}},
    };
    const StaticGeometry normal = StaticGeometry::build(meshes);
    const StaticGeometry lowest = StaticGeometry::build(meshes, StaticGeometry::Detail::Lowest);
    EXPECT_EQ(normal.detail(), StaticGeometry::Detail::Normal);
    EXPECT_EQ(lowest.detail(), StaticGeometry::Detail::Lowest);
    EXPECT_EQ(lowest.meshCount(), normal.meshCount());
    EXPECT_LE(lowest.triangleCount() * 2, normal.triangleCount()) << "under half the triangles";
    // Each kind alone: fewer triangles for every curved one, the same box.
    for (const MeshInstance& m : meshes) {
        const std::size_t n = StaticGeometry::build({m}).triangleCount();
        const std::size_t low = StaticGeometry::build({m}, StaticGeometry::Detail::Lowest).triangleCount();
        if (m.kind == PrimitiveKind::Box) {
            EXPECT_EQ(low, n);
        } else {
            EXPECT_LT(low, n) << "kind " << static_cast<int>(m.kind);
        }
    }
    // Still round and in place: the cell's box is the normal one's, to a few per cent of
    // the crown's 4 m.
    ASSERT_EQ(lowest.cells().size(), 1u);
    const StaticCell &a = normal.cells()[0], &b = lowest.cells()[0];
    const float was[] = {a.min.x, a.min.y, a.min.z, a.max.x, a.max.y, a.max.z};
    const float now[] = {b.min.x, b.min.y, b.min.z, b.max.x, b.max.y, b.max.z};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(now[i], was[i], 0.15f) << i;
    EXPECT_EQ(b.casterIndices, b.indices.size()) << "every mesh casts, as asked";
}

} // namespace
} // namespace sc::gfx
