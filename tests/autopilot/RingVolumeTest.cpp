// The ring's footprint: a turned box on the ground, the vehicle over it by any part,
// and where a path first comes over it (where the autopilot's shallow stop begins).
#include <gtest/gtest.h>

#include "app/autopilot/LevelResult.h"
#include "app/autopilot/RingVolume.h"
#include "platform/core/Run.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"

namespace sc {
namespace {

class RingVolumeTest : public testing::Test {
protected:
    RingVolumeTest() { log.setConsole(false); }

    // A 7 x 9 m ring at (10, 20) turned 90 degrees: 9 m along x, 7 m along z.
    RingVolume ring() {
        SceneObject& o = run.world().createObject("Ring");
        o.setPosition({10, 0, 20});
        o.setEulerAngles({0, 90, 0});
        auto& box = o.addComponent<BoxCollider>();
        box.size = {7, 3, 9};
        box.isTrigger = true;
        return RingVolume(o);
    }

    Log log;
    sc::Run run{log};
};

TEST_F(RingVolumeTest, TheFootprintTurnsWithItsObject) {
    const RingVolume r = ring();
    EXPECT_TRUE(r.contains({10, 5, 20}));
    EXPECT_TRUE(r.contains({14, 0, 20}));  // 4 m along x: inside the 9 m side
    EXPECT_FALSE(r.contains({10, 0, 24})); // 4 m along z: outside the 7 m side
    EXPECT_TRUE(r.contains({10, 0, 24}, 1.0f));
    EXPECT_FALSE(r.contains({14, 0, 20}, -1.0f));
}

TEST_F(RingVolumeTest, AVehicleIsOverItWhenAnyPartIs) {
    const RingVolume r = ring();
    // Facing +x, 2 x 4.5 m: its front reaches 2.25 m ahead of its centre.
    EXPECT_TRUE(r.overlaps({4, 0, 20}, {1, 0, 0}, 1, 2.25f));     // front at 6.25, the edge at 5.5
    EXPECT_FALSE(r.overlaps({3, 0, 20}, {1, 0, 0}, 1, 2.25f));    // front at 5.25
    EXPECT_TRUE(r.overlaps({10, 0, 24.4f}, {1, 0, 0}, 1, 2.25f)); // its side at 23.4, the edge at 23.5
    EXPECT_FALSE(r.overlaps({10, 0, 24.6f}, {1, 0, 0}, 1, 2.25f));
}

TEST_F(RingVolumeTest, EntryIsHowFarAlongThePathItFirstComesOverTheRing) {
    const RingVolume r = ring();
    auto in = r.entry({{0, 0, 20}, {10, 0, 20}});
    ASSERT_TRUE(in.has_value());
    EXPECT_NEAR(*in, 5.5f, 0.06f);
    in = r.entry({{10, 0, 0}, {10, 0, 10}, {10, 0, 20}});
    ASSERT_TRUE(in.has_value());
    EXPECT_NEAR(*in, 16.5f, 0.06f);
    EXPECT_FALSE(r.entry({{0, 0, 0}, {30, 0, 0}}).has_value());    // passes by
    EXPECT_FALSE(r.entry({{10, 0, 20}, {30, 0, 20}}).has_value()); // starts over it
}

TEST(LevelResultTest, OneLinePerPlayedLevel) {
    LevelResult won{
        .kind = LevelResult::Kind::Rescue, .level = 8, .setUp = 4, .won = true, .seconds = 32.34, .why = {}};
    EXPECT_EQ(won.line(), "level 8 (set-up 4): won in 32.3 s");
    won.stars = 2;
    EXPECT_EQ(won.line(), "level 8 (set-up 4): won in 32.3 s, 2 stars");
    LevelResult lost{.kind = LevelResult::Kind::Mission,
                     .level = 10,
                     .setUp = 6,
                     .won = false,
                     .seconds = 120,
                     .why = "the fail dialogue"};
    EXPECT_EQ(lost.line(), "objective mission: lost in 120.0 s (the fail dialogue)");
}

} // namespace
} // namespace sc
