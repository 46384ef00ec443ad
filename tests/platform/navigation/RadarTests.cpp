/*
 * Checks which markers a radar reports around a player and where it places them relative to that
 * player. The fixture gives each test a fresh scene; the test adds marker objects and queries the
 * radar directly, for the full blips or, through a helper, for their names in order. Queries need
 * no frame to run first; a frame is run only after the player's object is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/navigation/Radar.h"
#include "platform/navigation/RadarMarker.h"

using namespace sc;

namespace {

struct RadarTest : ::testing::Test {
    Log log;
    sc::Run run{log};
    SceneObject& ambulance = run.world().createObject("Ambulance");
    Radar& radar = run.world().createObject("Minimap").addComponent<Radar>();

    RadarTest() {
        log.setConsole(false);
        radar.player = ambulance.ref();
        radar.range = 50;
        // Away from the origin and turned a quarter, so a world position, a world offset and an
        // offset in the player's frame all differ.
        ambulance.setPosition({100, 0, 100});
        ambulance.setEulerAngles({0, 90, 0}); // heading +x
    }
    RadarMarker& marker(const char* name, Vec3 at, bool show = true) {
        SceneObject& o = run.world().createObject(name);
        o.setPosition(at);
        RadarMarker& m = o.addComponent<RadarMarker>();
        m.show = show;
        return m;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const RadarBlip& b : radar.markersInRange()) out.push_back(b.marker->object().name());
        return out;
    }
};

TEST_F(RadarTest, ListsShownMarkersWithinRangeOnTheGroundPlane) {
    marker("Ahead", {130, 0, 100});
    marker("HighAbove", {100, 200, 140}); // 40 m away on the ground plane
    // With range 50 from z = 100 this is 0.01 outside, while a marker at exactly 50 still counts.
    marker("JustOut", {100, 0, 150.01f});
    marker("OnTheEdge", {150, 0, 100});
    marker("Hidden", {101, 0, 100}, false);
    marker("Disabled", {102, 0, 100}).setEnabled(false);
    marker("Inactive", {103, 0, 100}).object().setActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ahead", "HighAbove", "OnTheEdge"}));
}

TEST_F(RadarTest, OffsetsAreInThePlayersFrame) {
    marker("Ahead", {130, 5, 100});
    marker("Right", {100, 0, 90}); // heading +x: the right side is -z
    const auto blips = radar.markersInRange();
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_NEAR(blips[0].offset.z, 30, 1e-4f);
    EXPECT_NEAR(blips[0].offset.x, 0, 1e-4f);
    EXPECT_EQ(blips[0].offset.y, 0);
    EXPECT_NEAR(blips[1].offset.x, 10, 1e-4f);
    EXPECT_NEAR(blips[1].distance, 10, 1e-4f);
}

TEST_F(RadarTest, ShowFlagAndPlayerFollowTheGame) {
    RadarMarker& destination = marker("Destination", {110, 0, 100}, false);
    EXPECT_TRUE(names().empty());
    // No frame runs before the next query, so the flag has to be read at query time.
    destination.show = true;
    EXPECT_EQ(names().size(), 1u);
    run.world().destroy(ambulance);
    run.frame();
    EXPECT_TRUE(names().empty()) << "no player, nothing in range";
}

} // namespace
