#include "platform/navigation/NavAgentMotion.h"

#include <gtest/gtest.h>

#include <ostream>

#include "NavTestScenes.h"

#include <cstring>

namespace sc {
namespace {

using test::horizontal;

constexpr float kDt = 0.02f;
constexpr float kSpeed = 3.5f;

class NavAgentMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.setConsole(false);
        log.setCapture(true);
        NavMeshBuilder b;
        test::addGround(b);
        test::addWall(b);
        b.addBox({40.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}); // an island past a gap
        mesh = test::buildOrFail(b);
        ASSERT_TRUE(mesh);
    }

    size_t warnings() const { return log.capturedTexts(LogLevel::Warning).size(); }

    // Advances until the walker stops or `frames` run out; returns the frames used.
    int walk(NavAgentMotion& agent, Vec3& pos, int frames) {
        for (int i = 0; i < frames; ++i) {
            const Vec3 before = pos;
            pos = agent.advance(pos, kDt, kSpeed);
            EXPECT_LE(horizontal(before, pos), kSpeed * kDt + 1e-4f) << "frame " << i;
            if (!agent.hasPath()) return i + 1;
        }
        return frames;
    }

    Log log;
    std::shared_ptr<const NavMesh> mesh;
};

TEST_F(NavAgentMotionTest, WalksAroundTheWallAndStopsExactlyAtTheDestination) {
    NavAgentMotion agent(log);
    agent.setMesh(mesh);
    Vec3 pos{-5.0f, 0.0f, 0.0f};
    agent.warp(pos);
    const Vec3 goal{5.0f, 0.0f, 0.0f};
    agent.setDestination(goal);
    ASSERT_TRUE(agent.hasPath());
    const float length = agent.remainingDistance();
    EXPECT_GT(length, 20.0f);

    const int frames = walk(agent, pos, 2000);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_LT(horizontal(pos, goal), 1e-3f);
    EXPECT_NEAR(pos.y, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
    // Full speed all the way: no frame lost to rounding, none skipped.
    EXPECT_NEAR(frames, length / (kSpeed * kDt), 1.5f);
    // Still there with no velocity on later frames, though the walker keeps setting it.
    agent.setDestination(goal);
    EXPECT_EQ(agent.advance(pos, kDt, kSpeed), pos);
    EXPECT_EQ(agent.velocity(), (Vec3{}));
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(NavAgentMotionTest, LongFrameLandsOnTheDestinationWithoutPassingIt) {
    NavAgentMotion agent(log);
    agent.setMesh(mesh);
    Vec3 pos{-5.0f, 0.0f, 15.0f};
    agent.warp(pos);
    agent.setDestination({5.0f, 0.0f, 15.0f});
    pos = agent.advance(pos, 1.0f, kSpeed); // 3.5 m of 10
    EXPECT_NEAR(pos.x, -1.5f, 1e-3f);
    EXPECT_NEAR(agent.velocity().x, kSpeed, 1e-3f);
    EXPECT_NEAR(agent.remainingDistance(), 6.5f, 1e-3f);
    pos = agent.advance(pos, 100.0f, kSpeed);
    EXPECT_NEAR(pos.x, 5.0f, 1e-3f);
    EXPECT_NEAR(agent.velocity().x, 6.5f / 100.0f, 1e-4f);
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavAgentMotionTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    NavAgentMotion agent(log);
    agent.setMesh(mesh);
    agent.setStoppingDistance(2.0f);
    Vec3 pos{-5.0f, 0.0f, 15.0f};
    agent.warp(pos);
    agent.setDestination({5.0f, 0.0f, 15.0f});
    walk(agent, pos, 1000);
    EXPECT_NEAR(pos.x, 3.0f, 1e-3f);
}

TEST_F(NavAgentMotionTest, DisabledAgentKeepsItsDestinationAndWalksOnceEnabled) {
    NavAgentMotion agent(log);
    agent.setMesh(mesh);
    agent.setEnabled(false);
    Vec3 pos{-5.0f, 0.0f, 0.0f};
    const Vec3 goal{5.0f, 0.0f, 0.0f};
    for (int i = 0; i < 50; ++i) {
        agent.setDestination(goal);
        pos = agent.advance(pos, kDt, kSpeed);
    }
    EXPECT_EQ(pos, (Vec3{-5.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.destination(), goal);

    agent.setEnabled(true);
    EXPECT_TRUE(agent.hasPath());
    walk(agent, pos, 2000);
    EXPECT_LT(horizontal(pos, goal), 1e-3f);

    // Disabled halfway: it stops where it is and goes on from there afterwards.
    agent.setDestination({-5.0f, 0.0f, 0.0f});
    walk(agent, pos, 100);
    agent.setEnabled(false);
    const Vec3 halted = pos;
    EXPECT_EQ(agent.advance(pos, kDt, kSpeed), halted);
    agent.setEnabled(true);
    walk(agent, pos, 2000);
    EXPECT_LT(horizontal(pos, {-5.0f, 0.0f, 0.0f}), 1e-3f);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(NavAgentMotionTest, DestinationReadsBackExactlyWhateverHappensToIt) {
    NavAgentMotion agent(log);
    EXPECT_EQ(agent.destination(), (Vec3{}));
    // Off the mesh, on an island, while disabled, without a mesh: always the value set.
    const Vec3 values[] = {{1.2345678f, 0.1f, -3.3333333f},
                           {100.0f, 7.0f, 100.0f},
                           {40.0f, 0.25f, 1.0e-7f},
                           {-0.0f, 0.0f, 2.5f}};
    for (bool withMesh : {false, true}) {
        agent.setMesh(withMesh ? mesh : nullptr);
        for (bool enabled : {false, true}) {
            agent.setEnabled(enabled);
            agent.advance({-5.0f, 0.0f, 0.0f}, kDt, kSpeed);
            for (const Vec3& v : values) {
                agent.setDestination(v);
                const Vec3 read = agent.destination();
                EXPECT_EQ(std::memcmp(&read, &v, sizeof v), 0);
            }
        }
    }
}

struct StuckCase {
    const char* name;
    bool withMesh;
    Vec3 destination;
    NavPathStatus status;
    size_t warningsAtEnd; // without a mesh, one line for every destination
};
void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class NavAgentStuck : public NavAgentMotionTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(NavAgentStuck, StaysAndWarnsOncePerDestination) {
    const StuckCase& c = GetParam();
    NavAgentMotion agent(log);
    if (c.withMesh) agent.setMesh(mesh);
    const Vec3 start{-5.0f, 0.0f, 0.0f};
    Vec3 pos = start;
    for (int i = 0; i < 100; ++i) { // the walker sets its destination every frame
        agent.setDestination(c.destination);
        pos = agent.advance(pos, kDt, kSpeed);
    }
    EXPECT_EQ(pos, start);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), (Vec3{}));
    EXPECT_EQ(agent.pathStatus(), c.status);
    ASSERT_EQ(warnings(), 1u);
    EXPECT_NE(log.capturedTexts(LogLevel::Warning)[0].find(toString(c.status)), std::string::npos);

    // Re-planning for the same value (moved by other means) stays quiet too.
    agent.warp({-6.0f, 0.0f, 0.0f});
    EXPECT_EQ(warnings(), 1u);
    // Another failing value is worth a new line, and so is the first one set again
    // (with a mesh: without one, no destination can be reached, and that was said).
    agent.setDestination(c.destination + Vec3{0.0f, 0.0f, 1.0f});
    agent.setDestination(c.destination);
    agent.setDestination(c.destination);
    EXPECT_EQ(warnings(), c.warningsAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavAgentStuck,
    ::testing::Values(StuckCase{"noMesh", false, {5.0f, 0.0f, 0.0f}, NavPathStatus::NoMesh, 1},
                      StuckCase{"offMesh", true, {100.0f, 0.0f, 100.0f}, NavPathStatus::EndOffMesh, 3},
                      StuckCase{"island", true, {40.0f, 0.0f, 0.0f}, NavPathStatus::Unreachable, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sc
