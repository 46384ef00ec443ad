#include <gtest/gtest.h>

#include <cstring>

#include "NavSceneFixture.h"
#include "platform/core/SceneObject.h"

using namespace sc;
using namespace sc::test;

namespace {

class NavMeshAgentTest : public NavSceneFixture {
protected:
    NavMeshAgent* agent = nullptr;
    SceneObject* walkerObject = nullptr;

    void SetUp() override {
        scenes->scenes["Yard"] = [this](World& w) {
            ground(w);
            agent = &walker(w, {-5, 0, 0}, 2.0f);
            walkerObject = &agent->object();
        };
        load("Yard");
    }
    Vec3 at() const { return walkerObject->position(); }
};

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

TEST_F(NavMeshAgentTest, DestinationReadsBackExactlyWhileSetEveryFrame) {
    // Not on a cell boundary and not at the floor's height: the path ends at the mesh
    // point nearest to it, but the agent reports the value it was given.
    const Vec3 d{3.1234567f, 0.3333333f, -2.7182817f};
    float last = horizontal(at(), d);
    for (int i = 0; i < 30; ++i) {
        agent->setDestination(d);
        EXPECT_TRUE(sameBits(agent->destination(), d));
        run.frame();
        EXPECT_LT(horizontal(at(), d), last) << "setting the same value again does not restart the walk";
        last = horizontal(at(), d);
    }
    EXPECT_NEAR(Vec3::distance(at(), {-5, 0, 0}), 2.0f * 30 / 60, 0.01f) << "2 m/s for half a second";
    EXPECT_TRUE(sameBits(agent->destination(), d));
}

TEST_F(NavMeshAgentTest, DisabledAgentKeepsItsDestinationAndWalksThereOnceEnabled) {
    agent->setEnabled(false);
    agent->setDestination({5, 0, 0});
    frames(60);
    EXPECT_EQ(at(), (Vec3{-5, 0, 0}));
    EXPECT_EQ(agent->destination(), (Vec3{5, 0, 0}));
    agent->setEnabled(true);
    frames(6 * 60);
    EXPECT_LT(horizontal(at(), {5, 0, 0}), 1e-3f);
    EXPECT_EQ(warnings("Navigation"), 0u);
}

TEST_F(NavMeshAgentTest, HiddenWalkerStandsAndWalksOnWhenShownAgain) {
    agent->setDestination({5, 0, 0});
    frames(60);
    const Vec3 halfway = at();
    walkerObject->setActive(false);
    frames(60);
    walkerObject->setActive(true);
    EXPECT_EQ(at(), halfway);
    frames(6 * 60);
    EXPECT_LT(horizontal(at(), {5, 0, 0}), 1e-3f);
}

TEST_F(NavMeshAgentTest, OffMeshDestinationWarnsOncePerDestinationAndTheAgentStays) {
    for (int i = 0; i < 30; ++i) {
        agent->setDestination({100, 0, 100});
        run.frame();
    }
    EXPECT_EQ(at(), (Vec3{-5, 0, 0}));
    EXPECT_EQ(warnings("Navigation agent cannot go to (100.00, 0.00, 100.00)"), 1u);
    // Another unreachable point is another warning; a good one then walks again.
    agent->setDestination({0, 0, -80});
    run.frame();
    EXPECT_EQ(warnings("Navigation agent cannot go to"), 2u);
    agent->setDestination({-5, 0, 3});
    frames(3 * 60);
    EXPECT_LT(horizontal(at(), {-5, 0, 3}), 1e-3f);
    EXPECT_EQ(warnings("Navigation agent cannot go to"), 2u);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesTheWalk) {
    agent->setDestination({5, 0, 0});
    frames(30);
    const Vec3 stopped = at();
    run.setTimeScale(0);
    frames(60);
    EXPECT_EQ(at(), stopped);
    EXPECT_EQ(agent->velocity(), Vec3{});
    run.setTimeScale(0.5f);
    frames(60); // a second of real time is half a second of game time: 1 m
    EXPECT_NEAR(at().x - stopped.x, 1.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, FacesWhereItWalksAndReplansWhenMovedByOthers) {
    agent->setDestination({-5, 0, 5});
    frames(10);
    EXPECT_GT(walkerObject->forward().dot({0, 0, 1}), 0.999f);
    // A jump by other code (a start pose): the walk goes on from the new place.
    walkerObject->setPosition({5, 0, 5});
    frames(10);
    EXPECT_GT(walkerObject->forward().dot({-1, 0, 0}), 0.999f);
    frames(6 * 60);
    EXPECT_LT(horizontal(at(), {-5, 0, 5}), 1e-3f);
}

// Meets a trigger volume on its way, as the walker meets the boarding point.
class TriggerProbe : public Component {
public:
    std::vector<std::string> entered;
    void onTriggerEnter(const Contact& c) override { entered.push_back(c.otherName); }
};

TEST_F(NavMeshAgentTest, WalkerEntersTriggerVolumesOnItsWay) {
    TriggerProbe& probe = walkerObject->addComponent<TriggerProbe>();
    SceneObject& cube = run.world().createObject("Cube");
    cube.setPosition({0, 1, 0});
    cube.addComponent<BoxCollider>().isTrigger = true;
    agent->setDestination({5, 0, 0});
    frames(2 * 60);
    EXPECT_TRUE(probe.entered.empty()) << "3 m short of the cube";
    frames(2 * 60);
    EXPECT_EQ(probe.entered, (std::vector<std::string>{"Cube"}));
    EXPECT_EQ(warnings("Navigation"), 0u);
}

} // namespace
