// Driving on Bullet's raycast vehicle: accelerating, top speeds, steering, braking,
// ring volumes on the road, a frozen chassis and a frozen clock.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

#include "VehicleFixture.h"

namespace sc::test {
namespace {

// Adds nothing to the fixture but a suite name of its own. GoogleTest builds a new fixture object
// for each test, so every test below starts with a fresh run, world and road.
class VehicleDriving : public VehicleFixture {};

TEST_F(VehicleDriving, SettlesOnItsSpringsWithAllWheelsDown) {
    VehicleController& v = ambulance();
    // The visual is a child of the vehicle's object, and the checks below read its position after
    // the controller has placed it.
    SceneObject& wheel = run.world().createObject("WheelFL", v.objectRef());
    v.wheels = {wheel.ref()};
    // 150 frames: the body drops 0.17 m, from 1.1 to 0.93, and the springs need time to stop
    // bouncing before the height is compared to a centimetre.
    seconds(3);
    // Each spring carries a quarter: compression g / (4 x stiffness) = 0.12 m below
    // the 1.05 m of rest length and radius.
    EXPECT_NEAR(v.object().position().y, 0.93f, 0.01f);
    EXPECT_EQ(v.wheelsOnGround, 4);
    EXPECT_NEAR(v.currentSpeed, 0, 0.05f);
    EXPECT_GT(uprightness(v), 0.999f);
    // The front-left wheel visual sits on the road, left of and ahead of the centre.
    EXPECT_NEAR(wheel.position().y, v.wheelRadius, 0.005f);
    EXPECT_NEAR(wheel.position().x, -0.85f, 0.01f);
    EXPECT_NEAR(wheel.position().z, 1.45f, 0.02f);
}

TEST_F(VehicleDriving, ThrottleDrivesStraightAheadAndUpright) {
    VehicleController& v = ambulance();
    seconds(1);
    v.throttle = 1;
    float t = 0, minUp = 1;
    // The 20 s bound ends the loop for a vehicle that never gets to 50 km/h; t is then far above
    // the 8 s limit and the test fails instead of hanging.
    while (v.currentSpeed < 50 && t < 20) {
        frames(1);
        t += kStep;
        // The lowest value over the whole run is kept, so a short wheelie or roll is caught even
        // if the vehicle is level again at the end.
        minUp = std::min(minUp, uprightness(v));
    }
    std::printf("[ figures ] ambulance 0-50 km/h in %.2f s\n", t);
    EXPECT_GT(t, 2.0f); // a loaded ambulance, not a rocket
    EXPECT_LT(t, 8.0f);
    EXPECT_GT(v.object().position().z, 10);
    EXPECT_NEAR(v.object().position().x, 0, 0.05f);
    EXPECT_GT(minUp, 0.99f);
    EXPECT_EQ(v.wheelsOnGround, 4);
    // speedKmh takes the length of the whole velocity, sideways and vertical parts included, so it
    // agrees with currentSpeed only while the vehicle runs straight and level.
    EXPECT_NEAR(speedKmh(v), v.currentSpeed, 0.5f);
}

TEST_F(VehicleDriving, ATruckSetUpAsDocumentedDrivesToo) {
    SceneObject& o = run.world().createObject("Plough", {});
    // The box is 2 m tall and centred on its object, so its underside starts 0.6 m above the road.
    o.setPosition({0, 1.6f, 0});
    o.addComponent<Rigidbody>().setMass(3500);
    o.addComponent<BoxCollider>().size = {2.4f, 2, 6};
    VehicleController& v = o.addComponent<VehicleController>();
    v.frontWheel = {1.0f, -0.55f, 2.0f};
    v.rearWheel = {1.0f, -0.55f, -1.9f};
    v.wheelRadius = 0.5f;
    v.suspensionRestLength = 0.4f;
    v.engineForce = 10000;
    v.brakeForce = 28000;
    v.topSpeed = 60;
    v.allWheelDrive = true;
    seconds(2);
    EXPECT_EQ(v.wheelsOnGround, 4);
    v.throttle = 1;
    float t = 0;
    while (v.currentSpeed < 50 && t < 20) {
        frames(1);
        t += kStep;
    }
    std::printf("[ figures ] truck 0-50 km/h in %.2f s\n", t);
    EXPECT_LT(t, 10.0f);
    // Ten more seconds at full throttle take it from 50 km/h up to its limit, and the turn that
    // follows is then made at about 60 km/h.
    seconds(10);
    EXPECT_NEAR(v.currentSpeed, 60, 1);
    v.steer = 1;
    seconds(4);
    EXPECT_GT(uprightness(v), 0.97f);
    EXPECT_EQ(v.wheelsOnGround, 4);
}

// The sign of throttle picks the limit that counts: {1, 80, 20, 80} must end at topSpeed, {-1, 80,
// 20, -20} at reverseTopSpeed with a negative speed.
struct TopSpeedCase {
    float throttle, topSpeed, reverseTopSpeed, expected; // km/h, signed
};

class VehicleTopSpeed : public VehicleFixture, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(VehicleTopSpeed, IsReachedAndNeverPassed) {
    const TopSpeedCase c = GetParam();
    VehicleController& v = ambulance();
    v.topSpeed = c.topSpeed;
    v.reverseTopSpeed = c.reverseTopSpeed;
    seconds(1);
    v.throttle = c.throttle;
    float fastest = 0;
    for (int i = 0; i < int(25 / kStep); ++i) {
        frames(1);
        // Taking the magnitude lets reverse runs share the check. Sampling each of the 1250 frames
        // also catches a brief overshoot that the final speed would hide.
        fastest = std::max(fastest, std::abs(v.currentSpeed));
    }
    std::printf("[ figures ] throttle %+.0f, limit %.0f km/h: fastest %.2f km/h, after 25 s %.2f km/h\n",
                c.throttle, c.expected, fastest, v.currentSpeed);
    EXPECT_LE(fastest, std::abs(c.expected) + 0.5f);
    // The tolerance is 5 % of the limit: 4 km/h at 80, 2 at 40 and 1 in reverse at 20.
    EXPECT_NEAR(v.currentSpeed, c.expected, std::abs(c.expected) * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Limits, VehicleTopSpeed,
                         ::testing::Values(TopSpeedCase{1, 80, 20, 80}, TopSpeedCase{1, 40, 20, 40},
                                           TopSpeedCase{-1, 80, 20, -20}));

TEST_F(VehicleDriving, SteeringTurnsTowardItsSide) {
    for (float steer : {1.0f, -1.0f}) {
        // The two vehicles start 80 m apart, at x = 40 and x = -40, well inside the 200 m wide
        // road.
        VehicleController& v = ambulance({steer * 40, 1.1f, 0}, steer > 0 ? "Right" : "Left");
        v.throttle = 0.6f;
        v.steer = steer;
        seconds(4);
        SceneObject& o = v.object();
        // +1 turns toward +x (right): heading and path both swing that way.
        EXPECT_GT(o.forward().x * steer, 0.5f) << steer;
        // Multiplying by steer folds both sides into one check. For the left turn, ending at x =
        // -45 gives (-45 + 40) * -1 = 5, which passes; a swing to the right would come out
        // negative.
        EXPECT_GT((o.position().x - steer * 40) * steer, 2) << steer;
        EXPECT_GT(uprightness(v), 0.97f) << steer;
        EXPECT_EQ(v.wheelsOnGround, 4) << steer;
        // The vehicle is taken out of the simulation before the next pass adds its own.
        v.object().setActive(false);
    }
}

TEST_F(VehicleDriving, BrakingStopsItAndReverseThrottleBrakesFirst) {
    for (bool byReverse : {false, true}) {
        VehicleController& v =
            ambulance({byReverse ? 40.0f : 0.0f, 1.1f, 0}, byReverse ? "ByReverse" : "ByBrake");
        v.throttle = 1;
        while (v.currentSpeed < 50) frames(1);
        const float from = v.object().position().z;
        v.throttle = byReverse ? -1 : 0;
        v.brake = byReverse ? 0 : 1;
        int steps = 0;
        // The cap of 500 steps is 10 s. A vehicle that kept rolling at 50 km/h would cover some
        // 139 m in that time, so missing brakes show up in the distance check below.
        while (v.currentSpeed > 0.5f && steps < 500) {
            frames(1);
            ++steps;
        }
        const float distance = v.object().position().z - from;
        std::printf("[ figures ] %s: 50-0 km/h in %.2f s over %.1f m\n",
                    byReverse ? "reverse throttle" : "brake", float(steps) * kStep, distance);
        // 12 kN on 1.5 t is 8 m/s^2: about 12 m from 50 km/h.
        EXPECT_LT(distance, 20) << byReverse;
        // The lower bound rules out a stop that is too abrupt to come from the brake force.
        EXPECT_GT(distance, 8) << byReverse;
        // Standing still is checked for the brake alone: reverse throttle is still held in the
        // other pass and goes on to drive the vehicle backwards.
        if (!byReverse) {
            seconds(2);
            EXPECT_NEAR(v.currentSpeed, 0, 0.2f);
        }
        EXPECT_GT(uprightness(v), 0.97f);
        v.object().setActive(false);
    }
}

TEST_F(VehicleDriving, LeftAloneItRollsToAStop) {
    VehicleController& v = ambulance();
    v.throttle = 1;
    while (v.currentSpeed < 30) frames(1);
    v.throttle = 0;
    // Neither throttle nor brake is applied here, so the speed has to die away through the
    // vehicle's own resistance.
    seconds(25);
    EXPECT_NEAR(v.currentSpeed, 0, 0.2f);
}

TEST_F(VehicleDriving, RingVolumesOnTheRoadNeitherLiftItNorGoUnheard) {
    // A 1 m high trigger slab like a pick-up ring, 20 m ahead.
    SceneObject& ring = run.world().createObject("Ring", {});
    // The slab reaches from the road up to y = 1 and from z = 16 to z = 24.
    ring.setPosition({0, 0.5f, 20});
    BoxCollider& zone = ring.addComponent<BoxCollider>();
    zone.size = {8, 1, 8};
    zone.isTrigger = true;
    std::vector<std::string> heard;
    ring.addComponent<ContactRecorder>().lines = &heard;

    VehicleController& v = ambulance();
    seconds(2);
    // The settled ride height is the baseline: wheels that took the slab for ground would lift the
    // body well beyond the 5 cm allowed below.
    const float settled = v.object().position().y;
    v.throttle = 0.5f;
    while (v.object().position().z < 14) frames(1);
    v.throttle = 0;
    // Braking starts at z = 14, when the nose, 2.25 m ahead of the centre, has just passed the
    // slab's near side at z = 16.
    v.brake = 1;
    float highest = 0;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        highest = std::max(highest, v.object().position().y);
    }
    EXPECT_LT(std::abs(v.object().position().z - 20), 4) << v.object().position().z; // stopped in the ring
    EXPECT_LT(highest, settled + 0.05f);
    EXPECT_EQ(v.wheelsOnGround, 4);
    EXPECT_THAT(heard, ::testing::Contains("Ring enter Ambulance"));
    // The last line must be a stay: an exit there would mean the overlap was lost while the
    // vehicle stood inside the slab.
    EXPECT_EQ(heard.back(), "Ring stay Ambulance");
}

// Driven into a wall and held against it at full throttle, the car's chassis bobs in
// and out of overlap as the solver pushes it clear: that is still one contact, a single
// hit. Backing away and driving in again is a second one.
TEST_F(VehicleDriving, PressingAgainstAWallIsOneHitUntilItBacksAway) {
    SceneObject& wall = run.world().createObject("Wall", {});
    // The wall is 1 m thick, so its near face is at z = 19.5 and the vehicle's centre comes to
    // rest near 17.25, half its length short of it.
    wall.setPosition({0, 1.5f, 20});
    wall.addComponent<BoxCollider>().size = {40, 3, 1};
    std::vector<std::string> heard;
    VehicleController& v = ambulance();
    v.object().addComponent<ContactRecorder>().lines = &heard;
    // The lambda counts afresh at each call, so the same expression serves before and after the
    // second impact. It matches whole lines, so other kinds of contact line are not counted.
    const auto hits = [&heard] { return std::count(heard.begin(), heard.end(), "Ambulance hit Wall"); };
    seconds(1);
    v.throttle = 1;
    for (float steer : {0.0f, 0.4f}) { // head on, then turning along the face
        v.steer = steer;
        seconds(4);
    }
    EXPECT_GT(v.object().position().z, 16) << "against the wall";
    EXPECT_EQ(hits(), 1);

    v.steer = 0;
    v.throttle = -1;
    seconds(2);
    EXPECT_LT(v.object().position().z, 12) << "backed away";
    v.throttle = 1;
    seconds(3);
    EXPECT_EQ(hits(), 2);
}

TEST_F(VehicleDriving, AKinematicChassisStaysPutAndDrivesAgainWhenReleased) {
    VehicleController& v = ambulance({0, 3, 0}); // in the air
    Rigidbody& rb = *v.object().getComponent<Rigidbody>();
    rb.setKinematic(true);
    v.throttle = 1;
    v.steer = 1;
    seconds(2);
    // The comparison is exact on purpose: with gravity, throttle and steering all acting, a
    // kinematic body must not drift at all.
    EXPECT_EQ(v.object().position(), Vec3(0, 3, 0));
    EXPECT_EQ(v.object().rotation(), Quat());
    EXPECT_EQ(v.currentSpeed, 0);

    rb.setKinematic(false);
    // The throttle is still 1 from before, so the vehicle drives off by itself once its wheels
    // reach the road.
    v.steer = 0;
    seconds(4);
    EXPECT_LT(v.object().position().y, 1.0f); // fell onto its wheels
    EXPECT_GT(v.currentSpeed, 10);
}

TEST_F(VehicleDriving, TimeScaleZeroFreezesEverything) {
    VehicleController& v = ambulance();
    v.throttle = 1;
    seconds(3);
    const Vec3 at = v.object().position();
    const float speed = v.currentSpeed;
    run.setTimeScale(0);
    // seconds() counts frames, not simulated time, so 100 frames really are run while the clock
    // stands still.
    seconds(2);
    EXPECT_EQ(v.object().position(), at);
    EXPECT_EQ(v.currentSpeed, speed);
    run.setTimeScale(1);
    // Five frames are 0.1 s, enough to show movement because the vehicle resumes with the speed it
    // had.
    frames(5);
    EXPECT_GT(v.object().position().z, at.z);
}

TEST_F(VehicleDriving, AHiddenVehicleLeavesTheWorldAndComesBackAtRest) {
    VehicleController& v = ambulance();
    v.throttle = 1;
    seconds(3);
    v.object().setActive(false);
    frames(10); // no vehicle, no chassis: nothing to step
    // The inputs are changed while the vehicle is hidden, so the old throttle cannot push it when
    // it returns.
    v.throttle = 0;
    v.brake = 1;
    v.object().setActive(true);
    seconds(2);
    EXPECT_EQ(v.wheelsOnGround, 4);
    EXPECT_NEAR(v.currentSpeed, 0, 0.2f);
}

} // namespace
} // namespace sc::test
