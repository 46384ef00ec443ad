// The draw list alone (no GL): what is culled, the order meshes are drawn in, which
// shadow map each caster goes to and when the static map goes stale.
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/render/RenderMath.h"

namespace sc::gfx {
namespace {

Mat4 placed(float x, float y, float z, float sx = 1, float sy = 1, float sz = 1) {
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, x, y, z, 1};
}

// A camera at the origin looking along +z (the world's convention), 60 degrees, 1000 m.
Frustum cameraFrustum() {
    const Mat4 view = math::viewFromBasis({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    return Frustum(Mat4::perspective(1.0472f, 1.5f, 0.3f, 1000.0f) * view);
}

struct Built {
    DrawList list;
    // Every mesh fine unless `coarseBeyond` says otherwise.
    void build(const RenderFrame& f, const Frustum& moving = Frustum(), float coarseBeyond = 1e9f) {
        list.build(f, cameraFrustum(), {0, 0, 0}, moving, LightBasis::along({0, -1, 0}), coarseBeyond);
    }
    // The frame's mesh indices in draw order, found back by their x position.
    std::vector<float> xs(const std::vector<DrawBatch>& batches) const {
        std::vector<float> out;
        for (const DrawBatch& b : batches)
            for (int i = b.first; i < b.first + b.count; ++i)
                out.push_back(list.instances()[static_cast<std::size_t>(i)].model[12]);
        return out;
    }
};

TEST(DrawListTest, CullsWhatTheCameraCannotSeeAndKeepsWhatReachesIntoView) {
    RenderFrame f;
    f.meshes = {{.model = placed(0, 0, 10), .colour = {1, 0, 0, 1}},
                {.model = placed(0, 0, -10), .colour = {1, 0, 0, 1}},           // behind
                {.model = placed(100, 0, 10), .colour = {1, 0, 0, 1}},          // far to the right
                {.model = placed(0, 0, -3, 20, 1, 20), .colour = {1, 0, 0, 1}}, // behind but wide
                {.model = placed(0, 0, 2000), .colour = {1, 0, 0, 1}}};         // past the far plane
    Built b;
    b.build(f);
    EXPECT_EQ(b.list.culled(), 3);
    EXPECT_EQ(b.list.instances().size(), 2u);
}

TEST(DrawListTest, OpaqueNearestFirstWithinAKindPlanesLastBlendedFarthestFirst) {
    RenderFrame f;
    f.meshes = {{.kind = PrimitiveKind::Plane, .model = placed(1, -1, 5), .colour = {1, 1, 1, 1}},
                {.kind = PrimitiveKind::Box, .model = placed(2, 0, 30), .colour = {1, 1, 1, 1}},
                {.kind = PrimitiveKind::Box, .model = placed(3, 0, 10), .colour = {1, 1, 1, 1}},
                {.kind = PrimitiveKind::Sphere, .model = placed(4, 0, 20), .colour = {1, 1, 1, 1}},
                {.kind = PrimitiveKind::Box, .model = placed(5, 0, 10), .colour = {1, 1, 1, 0.5f}},
                {.kind = PrimitiveKind::Box, .model = placed(6, 0, 40), .colour = {1, 1, 1, 0.5f}},
                {.kind = PrimitiveKind::Sphere, .model = placed(7, 0, 20), .colour = {1, 1, 1, 0.5f}}};
    Built b;
    b.build(f);
    EXPECT_EQ(b.xs(b.list.opaque()), (std::vector<float>{3, 2, 4, 1}));
    ASSERT_EQ(b.list.opaque().size(), 3u) << "one instanced draw per kind";
    EXPECT_EQ(b.list.opaque()[0].count, 2);
    EXPECT_EQ(b.xs(b.list.blended()), (std::vector<float>{6, 7, 5}));
    EXPECT_EQ(b.list.blended().size(), 3u) << "kinds alternate, so no run joins";
}

// Ground, pavement and road lie on one another, the ground's sphere around the camera:
// nearest-first would draw the ground first and shade each layer above it again. The
// wide flat layers go after everything else, highest top first, in their own batches.
TEST(DrawListTest, WideFlatLayersDrawLastHighestFirst) {
    RenderFrame f;
    f.meshes = {
        {.model = placed(1, -2.0f, 20, 400, 1, 400), .colour = {1, 1, 1, 1}},   // ground, top -1.5
        {.model = placed(2, -1.45f, 20, 8, 0.1f, 300), .colour = {1, 1, 1, 1}}, // road, top -1.4
        {.model = placed(3, -1.3f, 20, 3, 0.2f, 300), .colour = {1, 1, 1, 1}},  // pavement, top -1.2
        {.model = placed(4, 0, 30), .colour = {1, 1, 1, 1}},                    // a crate
        {.model = placed(5, 0, 40, 2, 6, 2), .colour = {1, 1, 1, 1}},           // a tall post
        {.kind = PrimitiveKind::Plane, .model = placed(6, -1.6f, 20, 5, 1, 5), .colour = {1, 1, 1, 1}}};
    Built b;
    b.build(f);
    EXPECT_EQ(b.xs(b.list.opaque()), (std::vector<float>{4, 5, 3, 2, 1, 6}));
    ASSERT_EQ(b.list.opaque().size(), 3u);
    EXPECT_FALSE(b.list.opaque()[0].ground);
    EXPECT_TRUE(b.list.opaque()[1].ground) << "the layers are not joined to the crate's batch";
    EXPECT_EQ(b.list.opaque()[1].count, 3);
    EXPECT_TRUE(b.list.opaque()[2].ground);
}

TEST(DrawListTest, FarMeshesAndShadowCastersDrawCoarse) {
    RenderFrame f;
    f.meshes = {
        {.kind = PrimitiveKind::Sphere, .model = placed(0, 0, 5), .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Sphere, .model = placed(1, 0, 50), .colour = {1, 1, 1, 1}},
        {.kind = PrimitiveKind::Sphere, .model = placed(2, 0, 50, 10, 10, 10), .colour = {1, 1, 1, 1}}};
    Built b;
    b.build(f, Frustum(), DrawList::kCoarseBeyond);
    // Near, and the big one far away, fine; the small far one coarse.
    ASSERT_EQ(b.list.opaque().size(), 2u);
    EXPECT_FALSE(b.list.opaque()[0].coarse);
    EXPECT_EQ(b.xs({b.list.opaque()[0]}), (std::vector<float>{0, 2}));
    EXPECT_TRUE(b.list.opaque()[1].coarse);
    EXPECT_EQ(b.xs({b.list.opaque()[1]}), (std::vector<float>{1}));
    b.build(f, Frustum(), 0.0f);
    ASSERT_EQ(b.list.opaque().size(), 1u) << "the low levels draw everything coarse";
    EXPECT_TRUE(b.list.opaque()[0].coarse);
    b.list.addStaticCasters(f);
    for (const DrawBatch& batch : b.list.staticCasters()) EXPECT_TRUE(batch.coarse);
}

TEST(DrawListTest, MirroredModelsDrawInTheirOwnBatch) {
    RenderFrame f;
    f.meshes = {{.model = placed(0, 0, 10), .colour = {1, 1, 1, 1}},
                {.model = placed(1, 0, 11, -1, 1, 1), .colour = {1, 1, 1, 1}},
                {.model = placed(2, 0, 12), .colour = {1, 1, 1, 1}}};
    Built b;
    b.build(f);
    ASSERT_EQ(b.list.opaque().size(), 2u);
    EXPECT_FALSE(b.list.opaque()[0].mirrored);
    EXPECT_EQ(b.list.opaque()[0].count, 2);
    EXPECT_TRUE(b.list.opaque()[1].mirrored);
}

TEST(DrawListTest, CastersSplitBetweenTheStaticAndTheMovingMap) {
    RenderFrame f;
    f.meshes = {{.model = placed(0, 0, 10), .colour = {1, 1, 1, 1}},
                {.model = placed(1, 0, -10), .colour = {1, 1, 1, 1}}, // behind the camera: still casts
                {.model = placed(2, 0, 10), .colour = {1, 1, 1, 1}, .moving = true},
                {.model = placed(3, 0, 10), .colour = {1, 1, 1, 1}, .castShadows = false},
                {.model = placed(4, 0, 10), .colour = {1, 1, 1, 0.2f}}, // too faint to cast
                {.model = placed(5, 0, 500), .colour = {1, 1, 1, 1}, .moving = true}};
    // The moving map's box: 20 m around the origin.
    Frustum near(Mat4::ortho(-20, 20, -20, 20, -20, 20));
    Built b;
    b.build(f, near);
    EXPECT_EQ(b.xs(b.list.movingCasters()), (std::vector<float>{2})) << "the far moving box is outside";
    EXPECT_TRUE(b.list.staticCasters().empty()) << "only added when the static map is redrawn";
    b.list.addStaticCasters(f);
    EXPECT_EQ(b.xs(b.list.staticCasters()), (std::vector<float>{0, 1}));
}

TEST(DrawListTest, StaticSignatureFollowsTheStaticCastersOnly) {
    RenderFrame f;
    f.meshes = {{.model = placed(0, 0, 10), .colour = {1, 1, 1, 1}},
                {.model = placed(2, 0, 10), .colour = {1, 1, 1, 1}, .moving = true},
                {.model = placed(3, 0, 10), .colour = {1, 1, 1, 1}, .castShadows = false}};
    Built b;
    b.build(f);
    const auto first = b.list.staticSignature();
    f.meshes[1].model[12] += 1;
    f.meshes[2].model[12] += 1;
    f.meshes[0].colour = {0, 1, 0, 1};
    b.build(f);
    EXPECT_EQ(b.list.staticSignature(), first) << "moving casters, receivers and colours do not count";
    f.meshes[0].model[13] += 0.01f;
    b.build(f);
    EXPECT_NE(b.list.staticSignature(), first);
    f.meshes[0].model[13] -= 0.01f;
    f.meshes[0].kind = PrimitiveKind::Sphere;
    b.build(f);
    EXPECT_NE(b.list.staticSignature(), first);
    f.meshes[0].kind = PrimitiveKind::Box;
    f.meshes.push_back({.model = placed(9, 0, 10), .colour = {1, 1, 1, 1}});
    b.build(f);
    EXPECT_NE(b.list.staticSignature(), first) << "a caster added";
}

TEST(DrawListTest, StaticBoundsSpanTheCastersAcrossAndEveryReceiverAlongTheLight) {
    RenderFrame f;
    // A light straight down: light x is world x, light z is world depth downwards.
    f.meshes = {{.model = placed(0, 10, 0, 2, 2, 2), .colour = {1, 1, 1, 1}},
                {.kind = PrimitiveKind::Plane,
                 .model = placed(0, -5, 0, 100, 1, 100),
                 .colour = {1, 1, 1, 1},
                 .castShadows = false}};
    Built b;
    b.build(f);
    const LightBox& box = b.list.staticBounds();
    EXPECT_NEAR(box.max.x - box.min.x, 2.0f, 1e-4f) << "the huge ground does not cast, so it does not widen";
    EXPECT_NEAR(box.max.z - box.min.z, 16.0f, 1e-4f)
        << "from the box's top at 11 m down to the ground at -5 m";
}

} // namespace
} // namespace sc::gfx
