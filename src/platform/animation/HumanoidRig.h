#pragma once
// A small procedural humanoid: hips, chest, head, two arms and two legs of two bones
// each, with hands and feet (HumanBone.h). About 1.8 m tall, standing on its object's
// origin and facing its object's +z. No skinning, no clips: a pose is a set of joint
// rotations computed from a few inputs, then placed in the world.
//
// Poses (pose()): standing with the arms down; walking swings the legs and the arms
// in a cycle whose phase the caller advances with the distance walked; "pick-up"
// crouches and reaches down in front; "carry" holds both forearms forward at the
// waist (the legs keep walking). Pick-up wins over carry when both are asked for.
//
// IK (after pose()): reachHand() bends an arm with two-bone IK so the hand lands on a
// goal (blended by weight), and may turn the hand; lookAt() turns the head towards a
// point, at most kLookLimitDegrees away from the chest's forward.
// The object's scale is not applied: the rig keeps its own size.
#include <array>

#include "platform/animation/HumanBone.h"
#include "platform/animation/IKGoal.h"

namespace sc {

struct RigPoseInput {
    bool pickUp = false;
    bool carry = false;
    float walkPhase = 0.0f;  // radians; one full turn is two steps
    float walkAmount = 0.0f; // 0 standing .. 1 full stride
};

class HumanoidRig {
public:
    static constexpr float kUpperArm = 0.30f; // shoulder to elbow, metres
    static constexpr float kLowerArm = 0.28f; // elbow to wrist
    static constexpr float kUpperLeg = 0.45f;
    static constexpr float kLowerLeg = 0.45f;
    static constexpr float kStride = 1.4f; // metres walked per full cycle (two steps)
    static constexpr float kLookLimitDegrees = 70.0f;

    HumanoidRig();

    // Computes every bone from the input, in the world at the object's pose. The same
    // input at the same pose as last time (a bystander standing still) reuses the
    // last animated pose instead of computing it again.
    void pose(const RigPoseInput& input, Vec3 rootPosition, Quat rootRotation);

    const BonePose& bone(HumanBone b) const { return world_[size_t(b)]; }

    // Moves the hand towards `target` by `positionWeight` (0..1) with the arm bent by
    // two-bone IK, then turns the hand towards `rotation` by `rotationWeight`.
    void reachHand(IKGoal goal, Vec3 target, float positionWeight, Quat rotation, float rotationWeight);
    // Turns the head towards `target` by `weight` (0..1).
    void lookAt(Vec3 target, float weight);

private:
    void forward(Vec3 rootPosition, Quat rootRotation, float hipsDrop);
    // Rotates bone `b` and everything below it by `delta` about the bone's joint.
    void rotateSubtree(HumanBone b, Quat delta);

    std::array<Quat, kHumanBoneCount> local_{};
    std::array<BonePose, kHumanBoneCount> world_{};    // the pose, IK applied
    std::array<BonePose, kHumanBoneCount> animated_{}; // the pose before IK
    Quat root_;
    RigPoseInput lastInput_;
    Vec3 lastRootPosition_;
    bool hasPose_ = false;
};

} // namespace sc
