// The world half of the frame: camera choice, light and render settings, meshes at
// their world transforms, figures of the animators, 3D texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ViewFixture.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/StaticGeometry.h"
#include "platform/ui/CameraShake.h"
#include "platform/ui/TextMesh.h"
#include "platform/view/HumanoidLook.h"
#include "platform/view/LampGlow.h"
#include "platform/view/RigMeshes.h"
#include "platform/view/StandingFigure.h"

using namespace sc;

namespace {

using SceneFrameTest = ViewFixture;

Vec3 column(const Mat4& m, int c) { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(SceneFrameTest, MeshesSitAtTheirWorldTransformAndOnlyLiveOnesAreDrawn) {
    camera("Eye");
    SceneObject& parent = world().createObject("Parent");
    parent.setPosition({10, 0, 0});
    parent.setLocalScale({2, 2, 2});
    parent.setEulerAngles({0, 90, 0}); // local +z turns to world +x
    MeshRenderer& box = mesh("Box", MeshPrimitive::Ring, parent.ref());
    box.object().setLocalPosition({0, 1, 3});
    box.object().setLocalScale({1, 3, 0.5f});
    box.color = {0.1f, 0.2f, 0.3f, 0.5f};
    box.castShadows = false;
    mesh("Disabled", MeshPrimitive::Box).setEnabled(false);
    mesh("Hidden", MeshPrimitive::Box).object().setActive(false);

    auto f = frame();
    ASSERT_EQ(f.meshes.size(), 1u);
    const gfx::MeshInstance& m = f.meshes[0];
    EXPECT_EQ(m.kind, gfx::PrimitiveKind::Ring);
    EXPECT_EQ(m.colour.b, 0.3f);
    EXPECT_EQ(m.colour.a, 0.5f);
    EXPECT_FALSE(m.castShadows);
    expectNear(column(m.model, 3), {16, 2, 0}, "position: 10 + 2 * 3 along world +x, up 2 * 1");
    // Lossy scale 2 x (1, 3, 0.5) and the parent's turn: local x -> world -z, local z -> world +x.
    expectNear(column(m.model, 0), {0, 0, -2}, "x axis");
    expectNear(column(m.model, 1), {0, 6, 0}, "y axis");
    expectNear(column(m.model, 2), {1, 0, 0}, "z axis");
}

TEST_F(SceneFrameTest, AMeshMovesFromItsFirstChangeUntilItHasKeptStillAndRigsAlwaysMove) {
    camera("Eye");
    mesh("Still", MeshPrimitive::Box);
    MeshRenderer& car = mesh("Car", MeshPrimitive::Box);
    auto moving = [&](int index) { return frame().meshes[static_cast<std::size_t>(index)].moving; };
    EXPECT_FALSE(moving(1)) << "a mesh seen for the first time counts as still";
    car.object().setPosition({0, 0, 1});
    EXPECT_TRUE(moving(1));
    for (int i = 1; i < SceneRenderer::kSettleFrames; ++i) ASSERT_TRUE(moving(1)) << "frame " << i;
    EXPECT_FALSE(moving(1)) << "still for " << SceneRenderer::kSettleFrames << " frames";
    // A body creeping to rest is drawn where it stood until the creep adds up to a move.
    constexpr float creep = SceneRenderer::kDrift / 5;
    for (int i = 1; i <= 4; ++i) {
        car.object().setPosition({0, 0, 1 + creep * float(i)});
        const auto f = frame();
        ASSERT_FALSE(f.meshes[1].moving) << "creep " << i;
        EXPECT_EQ(column(f.meshes[1].model, 3).z, 1.0f) << "creep " << i;
    }
    car.object().setPosition({0, 0, 1 + creep * 6});
    EXPECT_TRUE(moving(1)) << "the creep added up past the drift";
    for (int i = 1; i < SceneRenderer::kSettleFrames; ++i) frame();
    EXPECT_FALSE(moving(1));
    car.object().setLocalScale({2, 2, 2});
    EXPECT_TRUE(moving(1)) << "any change of its matrix counts";
    EXPECT_FALSE(moving(0));
    // A destroyed mesh's record goes; one added later starts still.
    world().destroy(car.object());
    run.frame(1.0f / 60);
    MeshRenderer& later = mesh("Later", MeshPrimitive::Box);
    later.object().setPosition({0, 0, 1});
    EXPECT_FALSE(moving(1));
    SceneObject& figure = world().createObject("Figure");
    figure.addComponent<Animator>();
    auto f = frame();
    ASSERT_EQ(f.meshes.size(), 2u + RigMeshes::kMeshCount);
    for (std::size_t i = 2; i < f.meshes.size(); ++i) EXPECT_TRUE(f.meshes[i].moving);
}

TEST_F(SceneFrameTest, TheMainCameraIsTheTaggedOneElseTheFirstEnabledAndNoneDrawsNoWorld) {
    mesh("Box", MeshPrimitive::Box);
    Camera& first = camera("First", {1, 2, 3});
    Camera& cutscene = camera("Cutscene", {4, 5, 6}, "MainCamera");
    cutscene.fieldOfView = 35;
    cutscene.nearClip = 0.5f;
    cutscene.farClip = 400;
    cutscene.object().setEulerAngles({20, 0, 0});

    auto f = frame();
    EXPECT_EQ(f.camera.position, (Vec3{4, 5, 6}));
    EXPECT_EQ(f.camera.fovDegrees, 35);
    EXPECT_EQ(f.camera.nearPlane, 0.5f);
    EXPECT_EQ(f.camera.farPlane, 400);
    Quat q = cutscene.object().rotation();
    EXPECT_EQ(f.camera.rotation, q);

    cutscene.setEnabled(false); // the game switches back to the follow camera
    EXPECT_EQ(frame().camera.position, (Vec3{1, 2, 3}));

    cutscene.setEnabled(true); // and to the cutscene again
    EXPECT_EQ(frame().camera.position, (Vec3{4, 5, 6}));
    cutscene.setEnabled(false);

    // Of two tagged cameras the first made wins, as soon as it is enabled; one on an
    // object that comes into the hierarchy later counts from then on.
    SceneObject& rig = world().createObject("Rig");
    rig.setActive(false);
    SceneObject& onRig = world().createObject("OnRig", rig.ref());
    onRig.setPosition({7, 7, 7});
    onRig.setTag("MainCamera");
    onRig.addComponent<Camera>();
    EXPECT_EQ(frame().camera.position, (Vec3{1, 2, 3})) << "the rig is inactive";
    rig.setActive(true);
    EXPECT_EQ(frame().camera.position, (Vec3{7, 7, 7}));
    cutscene.setEnabled(true);
    EXPECT_EQ(frame().camera.position, (Vec3{4, 5, 6})) << "made before the rig's";
    world().destroy(cutscene.object());
    EXPECT_EQ(frame().camera.position, (Vec3{4, 5, 6})) << "destroyed at the frame's end";
    run.frame();
    EXPECT_EQ(frame().camera.position, (Vec3{7, 7, 7}));
    world().destroy(rig);
    run.frame();

    first.object().setActive(false);
    f = frame();
    EXPECT_TRUE(f.meshes.empty()) << "no camera sees the world";
    EXPECT_FALSE(f.sky.enabled);
}

TEST_F(SceneFrameTest, TheFirstLitLightAndTheRunsRenderSettingsDriveLightFogAndQuality) {
    camera("Eye");
    EXPECT_FALSE(frame().light.enabled) << "no light: ambient only";

    SceneObject& sun = world().createObject("Sun");
    sun.setEulerAngles({90, 0, 0}); // pointing straight down
    Light& light = sun.addComponent<Light>();
    light.color = {1, 0.5f, 0.25f, 1};
    light.intensity = 0.8f;
    Light& second = world().createObject("Second").addComponent<Light>();
    second.shadows = LightShadows::Soft;

    auto f = frame();
    EXPECT_TRUE(f.light.enabled);
    EXPECT_NEAR(f.light.direction.y, -1, 1e-5f);
    EXPECT_EQ(f.light.colour.g, 0.5f);
    EXPECT_EQ(f.light.intensity, 0.8f);
    EXPECT_FALSE(f.light.shadows) << "shadow mode None";

    light.setEnabled(false);
    EXPECT_TRUE(frame().light.shadows) << "the second light lights now, with soft shadows";
    light.setEnabled(true);
    light.shadows = LightShadows::Hard;
    EXPECT_TRUE(frame().light.shadows);

    RenderSettings& settings = RenderSettings::of(run);
    struct Case {
        int level;
        bool fog;
    };
    for (Case c : {Case{0, true}, Case{3, false}, Case{5, true}, Case{9, false}}) {
        settings.setQualityLevel(c.level);
        settings.fog = c.fog;
        settings.fogColor = {0.7f, 0.7f, 0.8f, 1};
        settings.fogStartDistance = 12;
        settings.fogEndDistance = 90;
        f = frame();
        EXPECT_EQ(f.qualityLevel, std::min(c.level, 5));
        EXPECT_EQ(f.fog.enabled, c.fog);
        EXPECT_EQ(f.fog.start, 12);
        EXPECT_EQ(f.fog.end, 90);
        EXPECT_EQ(f.fog.colour.b, 0.8f);
        EXPECT_EQ(f.sky.horizon.b == 0.8f, c.fog) << "the horizon takes the fog's colour only with fog";
    }
}

TEST_F(SceneFrameTest, AnimatorsAreDrawnAsFiguresStandingOnTheirObject) {
    camera("Eye");
    SceneObject& walker = world().createObject("Walker");
    walker.setPosition({3, 0, 7});
    walker.addComponent<Animator>();
    SceneObject& medic = world().createObject("Medic");
    medic.addComponent<Animator>();
    HumanoidLook& look = medic.addComponent<HumanoidLook>();
    look.shirt = {1, 0, 0, 1};
    run.frame(); // the animation step poses the rigs

    auto f = frame();
    ASSERT_EQ(f.meshes.size(), 2u * RigMeshes::kMeshCount);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < RigMeshes::kMeshCount; ++i) {
        Vec3 centre = column(f.meshes[i].model, 3);
        EXPECT_NEAR(centre.x, 3, 0.4f);
        EXPECT_NEAR(centre.z, 7, 0.4f);
        lowest = std::min(lowest, centre.y);
        highest = std::max(highest, centre.y);
    }
    EXPECT_LT(lowest, 0.15f) << "feet on the ground";
    EXPECT_GT(highest, 1.6f) << "head at about 1.75 m";
    int red = 0;
    for (int i = RigMeshes::kMeshCount; i < 2 * RigMeshes::kMeshCount; ++i)
        red += f.meshes[i].colour.r == 1 && f.meshes[i].colour.g == 0;
    EXPECT_EQ(red, 4) << "belly, chest and both upper arms wear the shirt";
    EXPECT_EQ(f.meshes[0].colour.b, RigColours{}.trousers.b) << "no look: the default colours";

    medic.getComponent<Animator>()->setEnabled(false);
    EXPECT_EQ(frame().meshes.size(), size_t(RigMeshes::kMeshCount));
}

TEST_F(SceneFrameTest, TextMeshesBecomeWorldTexts) {
    camera("Eye");
    SceneObject& sign = world().createObject("Sign");
    sign.setPosition({0, 3, 10});
    TextMesh& t = sign.addComponent<TextMesh>();
    t.text = "Hospital";
    t.characterSize = 0.5f;
    t.color = {0, 1, 0, 1};
    world().createObject("Empty").addComponent<TextMesh>();

    auto f = frame();
    ASSERT_EQ(f.texts.size(), 1u);
    EXPECT_EQ(f.texts[0].text, "Hospital");
    EXPECT_EQ(f.texts[0].lineHeight, 0.5f);
    EXPECT_EQ(f.texts[0].colour.g, 1);
    expectNear(column(f.texts[0].model, 3), {0, 3, 10}, "text position");
}

TEST_F(SceneFrameTest, StillMeshesAreMergedUntilTheyChangeAndASceneLoadLooksAgain) {
    renderer.setMergeStatic(true);
    camera("Eye");
    MeshRenderer& kerb = mesh("Kerb", MeshPrimitive::Box);
    MeshRenderer& lamp = mesh("Lamp", MeshPrimitive::Cylinder);
    lamp.object().setPosition({100, 0, 0}); // another cell
    SceneObject& car = world().createObject("Car");
    car.addComponent<Rigidbody>();
    mesh("Door", MeshPrimitive::Box, car.ref());      // moves with its body
    mesh("Glass", MeshPrimitive::Box).color.a = 0.5f; // blended: sorted every frame
    mesh("Ground", MeshPrimitive::Plane);             // big: drawn alone
    SceneObject& walker = world().createObject("Walker");
    walker.addComponent<Animator>();
    mesh("Hat", MeshPrimitive::Sphere, walker.ref()); // moves with its rig

    auto f = frame();
    ASSERT_NE(f.staticGeometry, nullptr);
    EXPECT_EQ(f.staticGeometry->meshCount(), 2);
    EXPECT_EQ(f.staticGeometry->cells().size(), 2u);
    const std::size_t others = f.meshes.size(); // door, glass, ground, hat and the rig
    const std::uint64_t version = f.staticGeometry->version();
    f = frame();
    EXPECT_EQ(f.staticGeometry->version(), version) << "nothing changed, nothing rebuilt";

    // The kerb moves: it leaves the merge for good and is drawn on its own, moving.
    kerb.object().setPosition({0, 0, 1});
    f = frame();
    ASSERT_EQ(f.meshes.size(), others + 1);
    EXPECT_TRUE(f.meshes.front().moving);
    EXPECT_EQ(f.staticGeometry->meshCount(), 1);
    EXPECT_NE(f.staticGeometry->version(), version);
    kerb.object().setPosition({0, 0, 0});
    EXPECT_EQ(frame().meshes.size(), others + 1) << "back in place it stays on its own";
    // A colour change counts as a change; a disabled mesh leaves and is not drawn.
    lamp.color = {1, 0, 0, 1};
    f = frame();
    EXPECT_EQ(f.staticGeometry, nullptr);
    EXPECT_EQ(f.meshes.size(), others + 2);
    lamp.setEnabled(false);
    EXPECT_EQ(frame().meshes.size(), others + 1);

    // A scene load looks again at what stands still.
    renderer.onSceneLoaded("Next");
    f = frame();
    ASSERT_NE(f.staticGeometry, nullptr);
    EXPECT_EQ(f.staticGeometry->meshCount(), 1) << "the kerb, still now; the lamp is disabled";
    EXPECT_EQ(f.meshes.size(), others);
}

TEST_F(SceneFrameTest, TheLowestQualityMergesWithItsOwnDetailBuiltAnewOnlyWhenTheLevelCrossesIt) {
    renderer.setMergeStatic(true);
    camera("Eye");
    mesh("Crown", MeshPrimitive::Sphere).object().setLocalScale({4, 4, 4});
    mesh("Kerb", MeshPrimitive::Box);
    RenderSettings& settings = RenderSettings::of(run);
    using Detail = gfx::StaticGeometry::Detail;

    auto f = frame();
    ASSERT_NE(f.staticGeometry, nullptr);
    EXPECT_EQ(f.staticGeometry->detail(), Detail::Normal) << "every run starts at the default level";
    const std::size_t normal = f.staticGeometry->triangleCount();
    std::uint64_t version = f.staticGeometry->version();
    struct Case {
        int level;
        Detail detail;
        bool rebuilt;
    };
    for (Case c :
         {Case{4, Detail::Normal, false}, Case{0, Detail::Lowest, true}, Case{0, Detail::Lowest, false},
          Case{1, Detail::Normal, true}, Case{5, Detail::Normal, false}}) {
        settings.setQualityLevel(c.level);
        f = frame();
        ASSERT_NE(f.staticGeometry, nullptr);
        EXPECT_EQ(f.staticGeometry->detail(), c.detail) << "level " << c.level;
        EXPECT_EQ(f.staticGeometry->version() != version, c.rebuilt) << "level " << c.level;
        EXPECT_EQ(f.staticGeometry->meshCount(), 2);
        if (c.detail == Detail::Lowest) {
            EXPECT_LT(f.staticGeometry->triangleCount(), normal);
        }
        version = f.staticGeometry->version();
    }
}

// A merged mesh stands where its whole chain of parents puts it: a move of any of them,
// or a new parent elsewhere, takes it out; a new parent at the same place does not.
TEST_F(SceneFrameTest, AMergedMeshLeavesWhenAnAncestorMovesButNotForAParentInTheSamePlace) {
    renderer.setMergeStatic(true);
    camera("Eye");
    SceneObject& street = world().createObject("Street");
    SceneObject& block = world().createObject("Block", street.ref());
    block.setLocalPosition({0, 0, 5});
    mesh("Kerb", MeshPrimitive::Box, block.ref());
    mesh("Bench", MeshPrimitive::Box, block.ref());
    SceneObject& twin = world().createObject("Twin");
    twin.setPosition({0, 0, 5});
    SceneObject& deep = world().createObject("L1");
    SceneObject* top = &deep;
    for (int i = 2; i <= 7; ++i) {
        SceneObject& above = world().createObject("L" + std::to_string(i));
        top->setParent(above.ref());
        top = &above;
    }
    mesh("DeepLamp", MeshPrimitive::Box, deep.ref()); // deeper than the kept chain
    const auto merged = [&] {
        const auto f = frame();
        return f.staticGeometry ? f.staticGeometry->meshCount() : 0;
    };
    ASSERT_EQ(merged(), 3);
    EXPECT_EQ(merged(), 3) << "nothing moved";

    // The bench moves to a parent standing where its old one did: same matrix, merged.
    world().findByPath("Street/Block/Bench")->setParent(twin.ref());
    EXPECT_EQ(merged(), 3);
    EXPECT_EQ(frame().meshes.size(), 0u);

    // The street (the kerb's grandparent) turns; the kerb leaves, the bench stays.
    street.setRotation(Quat::fromEuler({0, 90, 0}));
    EXPECT_EQ(merged(), 2);
    EXPECT_EQ(frame().meshes.size(), 1u);

    // The deep lamp's root moves: found by its matrix.
    top->setPosition({3, 0, 0});
    EXPECT_EQ(merged(), 1);
    // The bench's parent moves away.
    twin.setPosition({9, 0, 9});
    EXPECT_EQ(merged(), 0);
    EXPECT_EQ(frame().meshes.size(), 3u);
}

TEST_F(SceneFrameTest, MeshesAreNotMergedUnlessAsked) {
    camera("Eye");
    mesh("Kerb", MeshPrimitive::Box);
    auto f = frame();
    EXPECT_EQ(f.staticGeometry, nullptr) << "headless runs do no rendering work";
    EXPECT_EQ(f.meshes.size(), 1u);
}

} // namespace

// A lamp glows (a core plus translucent shells, none casting shadows) exactly while the
// Light on its object lights; one without a Light always glows.
TEST_F(SceneFrameTest, LampsGlowWhileTheirLightLights) {
    camera("Eye");
    // Something is lighting the scene already: the lamps' lights are not its first light.
    world().createObject("Sun").addComponent<Light>();
    SceneObject& flasher = world().createObject("Flasher");
    flasher.setPosition({1, 2, 3});
    Light& light = flasher.addComponent<Light>();
    LampGlow& glow = flasher.addComponent<LampGlow>();
    glow.color = {1, 0, 0, 1};
    glow.size = 2;
    SceneObject& headlight = world().createObject("Headlight");
    headlight.addComponent<LampGlow>();

    auto glowing = [&](Vec3 at) {
        int core = 0, shells = 0;
        for (const gfx::MeshInstance& m : frame().meshes) {
            if (column(m.model, 3).x != at.x || column(m.model, 3).y != at.y) continue;
            EXPECT_FALSE(m.castShadows);
            (m.colour.a < 1 ? shells : core) += 1;
        }
        EXPECT_EQ(shells, core) << "every core has its halo";
        return core > 0;
    };
    EXPECT_TRUE(glowing({1, 2, 3}));
    EXPECT_TRUE(glowing({0, 0, 0}));

    light.setEnabled(false); // the flash pattern's dark step
    EXPECT_FALSE(glowing({1, 2, 3}));
    EXPECT_TRUE(glowing({0, 0, 0})) << "no Light: always lit";

    light.setEnabled(true);
    flasher.setActive(false);
    EXPECT_FALSE(glowing({1, 2, 3}));
    flasher.setActive(true);
    glow.setEnabled(false);
    EXPECT_FALSE(glowing({1, 2, 3}));
    glow.setEnabled(true);
    EXPECT_TRUE(glowing({1, 2, 3}));
    for (const gfx::MeshInstance& m : frame().meshes) {
        if (column(m.model, 3).x == 1 && m.colour.a == 1) {
            EXPECT_GT(m.colour.r, 1.0f) << "too bright to shade";
        }
    }
}

// A shaking camera draws from beside its object; the object itself stays put.
TEST_F(SceneFrameTest, ACameraShakeMovesTheViewNotTheCamera) {
    Camera& eye = camera("Eye", {1, 2, 3});
    CameraShake& shake = eye.object().addComponent<CameraShake>();
    EXPECT_EQ(frame().camera.position, (Vec3{1, 2, 3})) << "still until kicked";
    shake.kick(1);
    run.frame(0.05f);
    const auto p = frame().camera.position;
    EXPECT_GT(std::abs(p.x - 1) + std::abs(p.y - 2) + std::abs(p.z - 3), 0.01f);
    EXPECT_EQ(eye.object().position(), (Vec3{1, 2, 3}));
    shake.setEnabled(false);
    EXPECT_EQ(frame().camera.position, (Vec3{1, 2, 3}));
}

// A standing figure is drawn as a whole rig without an animator; lying, it lies flat
// along its object's +z, its head at that end.
TEST_F(SceneFrameTest, StandingFiguresAreDrawnStandingOrLying) {
    camera("Eye");
    SceneObject& onlooker = world().createObject("Onlooker");
    onlooker.setPosition({5, 0, 0});
    StandingFigure& standing = onlooker.addComponent<StandingFigure>();
    standing.pose = FigurePose::HandsOnHips;
    onlooker.addComponent<HumanoidLook>().shirt = {0.1f, 0.9f, 0.1f, 1};
    auto f = frame();
    ASSERT_EQ(f.meshes.size(), size_t(RigMeshes::kMeshCount));
    EXPECT_TRUE(std::any_of(f.meshes.begin(), f.meshes.end(), [](const gfx::MeshInstance& m) {
        return m.colour.g == 0.9f;
    })) << "its look's shirt";
    float top = 0;
    for (const gfx::MeshInstance& m : f.meshes) top = std::max(top, m.model[13]);
    EXPECT_GT(top, 1.4f) << "standing: the head is up high";

    // A still figure keeps its pose from frame to frame; moved, it is posed again there.
    onlooker.setPosition({5, 0, 4});
    f = frame();
    float headZ = 0;
    for (const gfx::MeshInstance& m : f.meshes)
        if (m.model[13] > 1.4f) headZ = m.model[14];
    EXPECT_NEAR(headZ, 4, 0.3f) << "drawn where its object went";

    standing.pose = FigurePose::Lying;
    onlooker.setPosition({5, 0, 0});
    f = frame();
    ASSERT_EQ(f.meshes.size(), size_t(RigMeshes::kMeshCount));
    float highest = 0;
    headZ = 0;
    for (const gfx::MeshInstance& m : f.meshes) {
        highest = std::max(highest, m.model[13]);
        // The head is the one big sphere (the hands are small ones).
        if (m.kind == gfx::PrimitiveKind::Sphere && column(m.model, 0).length() > 0.2f) headZ = m.model[14];
    }
    EXPECT_LT(highest, 0.4f) << "lying: nothing higher than a body on the ground";
    EXPECT_GT(headZ, 0.6f) << "the head towards +z";

    standing.setEnabled(false);
    EXPECT_TRUE(frame().meshes.empty());
}
