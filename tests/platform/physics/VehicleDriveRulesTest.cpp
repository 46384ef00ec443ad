// The driving rules alone: pushes, brakes, top speeds and steering for given inputs.
#include <gtest/gtest.h>

#include <numbers>

#include "platform/physics/VehicleDrive.h"

namespace sc::test {
namespace {

struct RuleCase {
    const char* name;
    DriveInputs in;
    float speed; // m/s ahead
    float engine, brake;
};

class DriveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DriveRules, GiveThisPushAndBrake) {
    const RuleCase& c = GetParam();
    const DriveLimits limits; // 6000 N, 12000 N, 80 km/h ahead, 20 km/h back
    const DriveCommand cmd = computeDrive(limits, c.in, c.speed, 0, 0.02f);
    EXPECT_NEAR(cmd.engineForce, c.engine, 1e-2f);
    EXPECT_NEAR(cmd.brakeForce, c.brake, 1e-2f);
}

constexpr float kTop = 80 / 3.6f, kBack = 20 / 3.6f;

INSTANTIATE_TEST_SUITE_P(
    Rules, DriveRules,
    ::testing::Values(RuleCase{"FullAhead", {1, 0, 0}, 0, 6000, 0},
                      RuleCase{"HalfBack", {-0.5f, 0, 0}, 0, -3000, 0},
                      RuleCase{"FadesNearTopSpeed", {1, 0, 0}, kTop * 0.95f, 3000, 0},
                      RuleCase{"NoneAtTopSpeed", {1, 0, 0}, kTop, 0, 0},
                      RuleCase{"NoneBeyondReverseTop", {-1, 0, 0}, -kBack * 1.1f, 0, 0},
                      RuleCase{"ReverseWhileRollingAheadBrakes", {-1, 0, 0}, 5, 0, 12000},
                      RuleCase{"AheadWhileRollingBackBrakes", {0.5f, 0, 0}, -3, 0, 6000},
                      RuleCase{"ReverseWhenAlmostStoppedBacksUp", {-1, 0, 0}, 0.3f, -6000, 0},
                      RuleCase{"BrakeBeatsThrottle", {1, 0, 0.5f}, 10, 0, 6000},
                      RuleCase{"CoastingRollsAgainstAResistance", {0, 0, 0}, 10, 0, 720},
                      RuleCase{
                          "NotANumberIsNoInput", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 0, 0, 720}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriveSteering, TurnsAtItsRateTowardALockThatNarrowsWithSpeed) {
    const DriveLimits limits; // 35 degrees, 4 locks per second
    const float lock = 35 * std::numbers::pi_v<float> / 180;
    // From straight, one 0.02 s step turns 4 x 0.02 of the lock toward the right (+).
    EXPECT_NEAR(computeDrive(limits, {0, 1, 0}, 0, 0, 0.02f).steerAngle, 0.08f * lock, 1e-5f);
    EXPECT_NEAR(computeDrive(limits, {0, -1, 0}, 0, 0, 0.02f).steerAngle, -0.08f * lock, 1e-5f);
    // Close to the target it lands on it.
    EXPECT_NEAR(computeDrive(limits, {0, 1, 0}, 0, lock * 0.99f, 0.02f).steerAngle, lock, 1e-5f);
    // At the top speed the lock is 40 % of the full one; at half of it, 70 %.
    EXPECT_NEAR(computeDrive(limits, {0, 1, 0}, kTop, 0, 10).steerAngle, 0.4f * lock, 1e-5f);
    EXPECT_NEAR(computeDrive(limits, {0, 1, 0}, -kTop / 2, 0, 10).steerAngle, 0.7f * lock, 1e-5f);
}

} // namespace
} // namespace sc::test
