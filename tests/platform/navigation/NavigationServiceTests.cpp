/*
 * Builds small scenes from code and checks which colliders end up in the navigation mesh, when a
 * mesh is built or reused, and what agents do with or without one. A test stores a scene function
 * under a name, and load() then has the run make that scene and advances one frame. Settings that
 * affect the build must therefore be in place before load(). After that the tests query the
 * service's mesh directly, or step frames and watch a walker's position and the captured warnings.
 */
#include <gtest/gtest.h>

#include "NavSceneFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace sc;
using namespace sc::test;

namespace {

class NavigationServiceTest : public NavSceneFixture {};

TEST_F(NavigationServiceTest, AgentWalksAroundAWallOnTheMeshBuiltAtSceneLoad) {
    NavMeshAgent* agent = nullptr;
    scenes->scenes["Yard"] = [&](World& w) {
        ground(w);
        wall(w);
        agent = &walker(w, {-5, 0, 0}, 3.0f);
        // Set once, while the scene is still being made, so the walk succeeds only if the agent
        // holds the value until it has a mesh.
        agent->setDestination({5, 0, 0});
    };
    load("Yard");
    ASSERT_TRUE(NavigationService::of(run).mesh());
    SceneObject& o = agent->object();
    bool crossedThroughWall = false;
    // The cap of 1200 frames is 20 s at 60 frames a second, or 60 m at 3 m/s, so a stuck agent
    // fails the test instead of hanging it.
    for (int i = 0; i < 60 * 20 && horizontal(o.position(), {5, 0, 0}) > 1e-3f; ++i) {
        run.frame();
        const Vec3 p = o.position();
        // The wall's footprint. A step is 3 / 60 = 0.05 m, so a walker cutting through the 1 m
        // thickness could not slip between two samples.
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 10.0f) crossedThroughWall = true;
    }
    EXPECT_LT(horizontal(o.position(), {5, 0, 0}), 1e-3f);
    EXPECT_NEAR(o.position().y, 0.0f, 0.05f);
    EXPECT_FALSE(crossedThroughWall);
    // Rounding an end of the wall takes over 2 * hypot(5, 10) = 22.4 m, about 7.5 s at 3 m/s. The
    // limit of 6.7 s stands for 20 m, while the straight line would take 3.3 s.
    EXPECT_GT(run.time().time, 20.0 / 3.0) << "the detour is longer than the 10 m straight line";
    EXPECT_EQ(warnings("Navigation"), 0u);
}

TEST_F(NavigationServiceTest, MeshIsKeptPerSceneNameForTheRun) {
    scenes->scenes["Yard"] = [](World& w) { ground(w); };
    scenes->scenes["Street"] = [](World& w) {
        ground(w);
        wall(w);
    };
    NavigationService& nav = NavigationService::of(run);
    load("Yard");
    const auto yard = nav.mesh();
    load("Street");
    EXPECT_NE(nav.mesh(), yard);
    load("Yard");
    // Compares the mesh handles, not their contents: coming back to a name must yield the very
    // same mesh, which is why three loads count as two builds.
    EXPECT_EQ(nav.mesh(), yard);
    EXPECT_EQ(nav.builds(), 2u);
    EXPECT_TRUE(nav.hasMeshFor("Street"));
}

TEST_F(NavigationServiceTest, AMeshBuiltOffTheMainThreadReachesTheAgentsBeforeTheirFirstMove) {
    NavMeshAgent* agent = nullptr;
    scenes->scenes["Yard"] = [&](World& w) {
        ground(w);
        wall(w);
        // A pillar nowhere else in these tests, so no mesh of this process fits it yet.
        SceneObject& pillar = w.createObject("Pillar");
        // Clear of the route's width: the sphere spans x from 2.5 to 4, leaving 2 m to the wall's
        // face at x = 0.5.
        pillar.setPosition({3.25f, 1.5f, 7.75f});
        pillar.addComponent<SphereCollider>().radius = 0.75f;
        agent = &walker(w, {-5, 0, 0}, 3.0f);
        agent->setDestination({5, 0, 0});
    };
    NavigationService& nav = NavigationService::of(run);
    // Has to come before load(), which is what sets off the build.
    nav.setBuildOffThread(true);
    load("Yard");
    EXPECT_TRUE(nav.hasMeshFor("Yard")) << "built or on its way";
    SceneObject& o = agent->object();
    frames(1);
    // The first leg heads for an end of the wall, from x = -5 towards x = 0, so x changes as soon
    // as the agent moves.
    EXPECT_NE(o.position().x, -5.0f) << "the agent moved on the first frame after the load";
    for (int i = 0; i < 60 * 20 && horizontal(o.position(), {5, 0, 0}) > 1e-3f; ++i) run.frame();
    EXPECT_LT(horizontal(o.position(), {5, 0, 0}), 1e-3f);
    EXPECT_TRUE(nav.mesh());
    EXPECT_EQ(warnings("Navigation"), 0u);
}

TEST_F(NavigationServiceTest, ALaterRunWithTheSameCollidersGetsTheMeshAlreadyBuilt) {
    auto street = [](World& w) {
        ground(w);
        wall(w);
    };
    scenes->scenes["Street"] = street;
    load("Street");
    const auto first = NavigationService::of(run).mesh();
    ASSERT_TRUE(first);

    // Declared ahead of the run that is given it, so it is destroyed after that run.
    Log quiet;
    quiet.setConsole(false);
    sc::Run later{quiet};
    auto provider = std::make_unique<CodeScenes>();
    // Filled in before the move below, which leaves this pointer empty.
    provider->scenes["Elsewhere"] = street; // another name, the same colliders
    later.setSceneProvider(std::move(provider));
    NavigationService& nav = NavigationService::of(later);
    later.loadScene("Elsewhere");
    later.frame();
    // Neither the run nor the scene name matches, so the colliders alone must identify the mesh.
    EXPECT_EQ(nav.mesh(), first);
}

// A 4 m pillar between the ends of a 10 m walk: only a static one makes a detour.
struct PillarCase {
    const char* name;
    // Runs inside the scene function with the pillar already placed. The world is passed for cases
    // that need a second object.
    std::function<void(World&, SceneObject& pillar)> make;
    bool blocks;
};

// NavSceneFixture is already a Test, so the parameter comes from the interface class;
// TestWithParam would bring in a second Test base.
class PillarTest : public NavSceneFixture, public ::testing::WithParamInterface<PillarCase> {};

TEST_P(PillarTest, OnlyStaticCollidersShapeTheMesh) {
    scenes->scenes["Yard"] = [&](World& w) {
        ground(w);
        SceneObject& pillar = w.createObject("Pillar");
        pillar.setPosition({0, 1.5f, 0});
        GetParam().make(w, pillar);
    };
    load("Yard");
    auto mesh = NavigationService::of(run).mesh();
    ASSERT_TRUE(mesh);
    const NavPath path = mesh->findPath({-5, 0, 0}, {5, 0, 0});
    ASSERT_TRUE(path.found());
    // Even the shortest detour clears 10.5 m: around a circle of radius 2 it is two tangents of
    // 4.58 m and an arc of 1.65 m, about 10.8 m, before the agent's own radius is added.
    if (GetParam().blocks)
        EXPECT_GT(path.length(), 10.5f);
    else
        EXPECT_NEAR(path.length(), 10.0f, 0.05f);
}

// Centred on the pillar's origin at y = 1.5, the box stands on the ground and covers x and z from
// -2 to 2. Returned so that a case can alter it.
BoxCollider& pillarBox(SceneObject& o) {
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.size = {4, 3, 4};
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, PillarTest,
    ::testing::Values(
        PillarCase{"StaticBox", [](World&, SceneObject& o) { pillarBox(o); }, true},
        PillarCase{"StaticCapsule",
                   [](World&, SceneObject& o) {
                       auto& c = o.addComponent<CapsuleCollider>();
                       c.radius = 2;
                       c.height = 3;
                   },
                   true},
        PillarCase{"StaticSphere",
                   [](World&, SceneObject& o) { o.addComponent<SphereCollider>().radius = 2; }, true},
        PillarCase{"ScaledBox",
                   [](World&, SceneObject& o) {
                       // The collider keeps its default size, so this case blocks only if the
                       // object's scale reaches the mesh.
                       o.setLocalScale({4, 3, 4});
                       o.addComponent<BoxCollider>();
                   },
                   true},
        PillarCase{"Trigger", [](World&, SceneObject& o) { pillarBox(o).isTrigger = true; }, false},
        PillarCase{"OnRigidbody",
                   [](World&, SceneObject& o) {
                       pillarBox(o);
                       o.addComponent<Rigidbody>().setKinematic(true);
                   },
                   false},
        PillarCase{"UnderRigidbodyParent",
                   [](World& w, SceneObject& o) {
                       // The body sits on the parent, so looking at the collider's own object is
                       // not enough to tell that it can move.
                       SceneObject& parent = w.createObject("Cart");
                       parent.addComponent<Rigidbody>().setKinematic(true);
                       o.setParent(parent.ref());
                       pillarBox(o);
                   },
                   false},
        PillarCase{"DisabledCollider", [](World&, SceneObject& o) { pillarBox(o).setEnabled(false); }, false},
        PillarCase{"InactiveObject",
                   [](World&, SceneObject& o) {
                       pillarBox(o);
                       o.setActive(false);
                   },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationServiceTest, SceneWithoutCollidersHasNoMeshAndAgentsStay) {
    NavMeshAgent* agent = nullptr;
    // The walker carries a capsule collider of its own, yet the scene must still count as having
    // no static colliders.
    scenes->scenes["Void"] = [&](World& w) { agent = &walker(w, {1, 0, 1}); };
    load("Void");
    EXPECT_FALSE(NavigationService::of(run).mesh());
    EXPECT_EQ(warnings("Navigation: scene \"Void\" has no static colliders"), 1u);
    for (int i = 0; i < 30; ++i) {
        agent->setDestination({4, 0, 4});
        run.frame();
    }
    EXPECT_EQ(agent->object().position(), (Vec3{1, 0, 1}));
    EXPECT_EQ(warnings("Navigation agent cannot go to (4.00, 0.00, 4.00)"), 1u);
}

// A stray collider of 10^5 m would have kept the build busy for minutes: the scene
// gets no mesh at once, the service says why and the walkers say once that they
// cannot walk.
TEST_F(NavigationServiceTest, ColliderBeyondTheBoundLeavesTheSceneWithoutAMesh) {
    NavMeshAgent* agent = nullptr;
    scenes->scenes["Sprawl"] = [&](World& w) {
        ground(w);
        // The size is the full width, hence the 100000 m in the message. The ground would build by
        // itself, but one oversized collider costs the scene its whole mesh.
        box(w, "Slab", {0, -2, 0}, {1e5f, 1, 1e5f});
        agent = &walker(w, {1, 0, 1});
    };
    load("Sprawl");
    EXPECT_FALSE(NavigationService::of(run).mesh());
    EXPECT_EQ(warnings("Navigation: no mesh for scene \"Sprawl\": navigation mesh: the geometry is too large "
                       "to build: it spans 100000 x 100000 m"),
              1u);
    for (const Vec3 to : {Vec3{4, 0, 4}, Vec3{-4, 0, 4}, Vec3{4, 0, -4}}) {
        agent->setDestination(to);
        run.frame();
    }
    EXPECT_EQ(agent->object().position(), (Vec3{1, 0, 1}));
    // Three different destinations give one warning, because without a mesh the failure is the
    // same for each; with a mesh, each new unreachable destination gets its own.
    EXPECT_EQ(warnings("Navigation agent cannot go to"), 1u);
}

} // namespace
