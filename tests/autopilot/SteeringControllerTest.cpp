// The steering controller against a simple point-mass vehicle: it must bring the
// vehicle along a path to a stop at its end, turn the wheel toward the right side,
// slow for corners, back round when the path starts behind, and back off when it is
// stuck against something.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/SteeringController.h"

namespace sc {
namespace {

// A kinematic bicycle: the wheel turns the heading by speed / wheelbase * tan(angle),
// the pedals give +-4 m/s^2 and the brake -8 m/s^2. `wall` (z metres) stops it dead.
struct Bicycle {
    Vec3 position;
    float heading = 0; // radians from +z toward +x
    float speed = 0;   // m/s along the heading
    float wall = 1e9f;

    VehiclePose pose() const {
        return {.position = position,
                .forward = {std::sin(heading), 0, std::cos(heading)},
                .speedKmh = speed * 3.6f};
    }
    void step(const DriveInputs& in, float dt, const SteeringLimits& l) {
        float a = 4 * in.throttle;
        if (in.brake > 0) a = speed > 0 ? -8 * in.brake : (speed < 0 ? 8 * in.brake : 0);
        speed += a * dt;
        if (in.brake > 0 && std::fabs(speed) < 8 * in.brake * dt) speed = 0;
        const float angle = in.steer * l.maxSteerDeg * 3.14159f / 180;
        heading += speed / l.wheelbase * std::tan(angle) * dt;
        position += Vec3{std::sin(heading), 0, std::cos(heading)} * (speed * dt);
        if (position.z > wall) {
            position.z = wall;
            speed = 0;
        }
    }
};

constexpr float kDt = 1.0f / 60;

TEST(SteeringControllerTest, PursuitSteersTowardTheSideOfThePoint) {
    struct Case {
        float x, z;
        float sign; // expected sign of the wheel
        bool fullLock;
    };
    const Case cases[] = {{3, 10, 1, false}, {-3, 10, -1, false}, {0, 10, 0, false},
                          {5, -5, 1, true},  {-5, -1, -1, true},  {10, 1, 1, true}};
    for (const Case& c : cases) {
        const float s = SteeringController::pursuitSteer(c.x, c.z, 2.9f, 35);
        if (c.sign == 0) {
            EXPECT_EQ(s, 0) << c.x << ", " << c.z;
        } else {
            EXPECT_GT(s * c.sign, 0) << c.x << ", " << c.z;
        }
        if (c.fullLock) {
            EXPECT_EQ(std::fabs(s), 1) << c.x << ", " << c.z;
        }
        EXPECT_LE(std::fabs(s), 1);
    }
}

TEST(SteeringControllerTest, CornersAreTakenSlowerTheSharperTheyAre) {
    EXPECT_EQ(SteeringController::cornerSpeed(5, 45, 16), 45);
    const float gentle = SteeringController::cornerSpeed(40, 45, 16);
    const float square = SteeringController::cornerSpeed(90, 45, 16);
    EXPECT_LT(gentle, 45);
    EXPECT_GT(gentle, square);
    EXPECT_FLOAT_EQ(square, 16);
    EXPECT_LT(SteeringController::cornerSpeed(170, 45, 16), square);
}

TEST(SteeringControllerTest, DrivesAnLShapedPathToAStopAtItsEnd) {
    SteeringController steering;
    steering.setPath({{0, 0, 0}, {0, 0, 40}, {30, 0, 40}});
    Bicycle car;
    float top = 0;
    int frames = 0;
    for (; frames < 60 * 30 && !(steering.arrived() && car.speed == 0); ++frames) {
        car.step(steering.update(car.pose(), kDt), kDt, steering.limits());
        top = std::max(top, car.speed * 3.6f);
        ASSERT_LT(steering.offPath(), 3.0f) << "frame " << frames;
    }
    EXPECT_TRUE(steering.arrived());
    EXPECT_NEAR(car.position.x, 30, steering.limits().arriveRadius + 0.5f);
    EXPECT_NEAR(car.position.z, 40, 1.5f);
    EXPECT_LE(top, steering.limits().cruiseKmh + 3);
    EXPECT_LT(frames, 60 * 20); // 70 m with a corner, well within 20 s
}

TEST(SteeringControllerTest, BacksRoundWhenThePathStartsBehind) {
    SteeringController steering;
    steering.setPath({{0, 0, 0}, {0, 0, -40}});
    Bicycle car;
    bool backed = false;
    for (int i = 0; i < 60 * 30 && !steering.arrived(); ++i) {
        car.step(steering.update(car.pose(), kDt), kDt, steering.limits());
        backed = backed || car.speed < -0.5f;
    }
    EXPECT_TRUE(backed);
    EXPECT_TRUE(steering.arrived());
    EXPECT_NEAR(car.position.z, -40, 2.0f);
}

TEST(SteeringControllerTest, BacksOffWhenPushingAgainstAWall) {
    SteeringController steering;
    steering.setPath({{0, 0, 0}, {0, 0, 30}, {20, 0, 60}}, false);
    Bicycle car;
    car.wall = 10;
    bool backed = false;
    for (int i = 0; i < 60 * 6; ++i) {
        car.step(steering.update(car.pose(), kDt), kDt, steering.limits());
        backed = backed || car.speed < -0.5f;
    }
    EXPECT_GE(steering.backOffs(), 1);
    EXPECT_TRUE(backed);
}

TEST(SteeringControllerTest, WithoutAPathItHoldsTheBrake) {
    SteeringController steering;
    const DriveInputs in = steering.update(Bicycle{}.pose(), kDt);
    EXPECT_EQ(in.brake, 1);
    EXPECT_EQ(in.throttle, 0);
}

} // namespace
} // namespace sc
