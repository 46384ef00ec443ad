/*
 * Checks the two-bone solver as plain geometry, then the humanoid rig that moves hands and head
 * towards goals. The rig tests call pose() first, because reachHand() and lookAt() adjust bones
 * that are already posed, and then read the result through bone().
 */
#include <gtest/gtest.h>

#include "platform/animation/HumanoidRig.h"
#include "platform/animation/TwoBoneIK.h"

using namespace sc;

namespace {

struct ReachCase {
    // Becomes the test name's suffix, so it may hold only letters, digits and underscores and must
    // be unique.
    const char* name;
    Vec3 target;
    bool reachable;
};

class TwoBoneReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(TwoBoneReach, KeepsBoneLengthsAndLandsOnReachableTargets) {
    const ReachCase& c = GetParam();
    const Vec3 root{0, 1.45f, 0};
    // Bones of 0.30 and 0.28 reach distances from 0.02 (folded) to 0.58 (straight). The cases sit
    // around those ends: 0.5799 is just reachable, while 0.01 and 2.0 are not.
    const float a = 0.30f, b = 0.28f;
    const TwoBoneSolution s = solveTwoBone(root, a, b, c.target, {0, 0, -1});
    // Both lengths are checked for unreachable targets as well: the bones never stretch to get
    // there.
    EXPECT_NEAR(Vec3::distance(root, s.middle), a, 1e-5f);
    EXPECT_NEAR(Vec3::distance(s.middle, s.end), b, 1e-5f);
    EXPECT_EQ(s.reached, c.reachable);
    if (c.reachable) {
        EXPECT_LT(Vec3::distance(s.end, c.target), 1e-5f);
    } else {
        // Out of reach: the end points straight at the target.
        EXPECT_GT((s.end - root).normalized().dot((c.target - root).normalized()), 0.99999f);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, TwoBoneReach,
                         ::testing::Values(ReachCase{"InFront", {0, 1.2f, 0.4f}, true},
                                           ReachCase{"Sideways", {-0.45f, 1.45f, 0.1f}, true},
                                           ReachCase{"AlmostStretched", {0, 1.45f - 0.5799f, 0}, true},
                                           ReachCase{"TooFar", {0, 1.45f, 2.0f}, false},
                                           ReachCase{"TooClose", {0, 1.45f, 0.01f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TwoBoneIK, ElbowBendsTowardsTheHint) {
    const Vec3 root{0, 0, 0};
    const TwoBoneSolution back = solveTwoBone(root, 0.3f, 0.28f, {0, 0, 0.4f}, {0, 0.2f, -1});
    const TwoBoneSolution up = solveTwoBone(root, 0.3f, 0.28f, {0, 0, 0.4f}, {0, 1, 0});
    // Along the line to the target (+z) the first hint's -1 drops out, leaving only its upward
    // 0.2. Both hints then bend the elbow the same way, to a height of about 0.21, so the small
    // margin allows for equal results.
    EXPECT_LT(back.middle.y, up.middle.y + 1e-6f);
    EXPECT_GT(up.middle.y, 0.1f) << "the hint's part along the line is dropped, the rest bends the elbow";
}

TEST(HumanoidRig, ReachHandPinsTheHandAndKeepsTheArmWhole) {
    HumanoidRig rig;
    // A turned rig away from the origin shows up any mix of world and character space.
    const Quat facing = Quat::fromEuler({0, 30, 0});
    const Vec3 root{5, 0, -2};
    rig.pose({}, root, facing);
    const Vec3 shoulder = rig.bone(HumanBone::RightUpperArm).position;
    const Vec3 goal = shoulder + facing * Vec3{0.05f, -0.25f, 0.35f};
    // Position weight 1 with rotation weight 0: only the hand's place is pinned.
    rig.reachHand(IKGoal::RightHand, goal, 1, {}, 0);
    EXPECT_LT(Vec3::distance(rig.bone(HumanBone::RightHand).position, goal), 1e-4f);
    EXPECT_EQ(rig.bone(HumanBone::RightUpperArm).position, shoulder);
    EXPECT_NEAR(Vec3::distance(shoulder, rig.bone(HumanBone::RightLowerArm).position), HumanoidRig::kUpperArm,
                1e-4f);
    // The elbow bends backwards (behind the shoulder-hand line as seen from the character).
    const Vec3 mid = (shoulder + goal) * 0.5f;
    const Vec3 elbowOff = rig.bone(HumanBone::RightLowerArm).position - mid;
    EXPECT_LT(elbowOff.dot(facing * Vec3::forward()), 0.0f);
    // The other hand is untouched.
    HumanoidRig plain;
    plain.pose({}, root, facing);
    // Exact equality holds because both rigs were posed with the same inputs.
    EXPECT_EQ(rig.bone(HumanBone::LeftHand).position, plain.bone(HumanBone::LeftHand).position);
}

TEST(HumanoidRig, HalfWeightGoesHalfWay) {
    HumanoidRig rig;
    rig.pose({}, {}, {});
    const Vec3 start = rig.bone(HumanBone::LeftHand).position;
    const Vec3 goal = start + Vec3{0, 0.2f, 0.3f};
    rig.reachHand(IKGoal::LeftHand, goal, 0.5f, {}, 0);
    // Half of the offset is expected: 0.1 up and 0.15 forward from the start.
    EXPECT_LT(Vec3::distance(rig.bone(HumanBone::LeftHand).position, Vec3::lerp(start, goal, 0.5f)), 1e-4f);
}

TEST(HumanoidRig, LookAtStopsAtTheLimit) {
    HumanoidRig rig;
    rig.pose({}, {}, {});
    const Vec3 head = rig.bone(HumanBone::Head).position;
    rig.lookAt(head + Vec3{0, 0, -5}, 1); // straight behind
    const Vec3 facing = rig.bone(HumanBone::Head).rotation * Vec3::forward();
    // The factor turns radians into degrees. The target is 180 degrees away, so the angle reached
    // is the limit itself.
    EXPECT_NEAR(std::acos(facing.dot(Vec3::forward())) * 57.2958f, HumanoidRig::kLookLimitDegrees, 0.5f);
}

} // namespace
