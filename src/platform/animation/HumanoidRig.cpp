/*
 * Poses a humanoid by forward kinematics, then bends the result towards look and hand goals.
 * pose() fills local_ with joint turns, and forward() chains them from the root outwards into
 * world_ and keeps a copy in animated_. lookAt() and reachHand() edit world_ alone, so they must
 * follow pose() in each pass: without it their turns would build on the previous pass's result.
 */
#include "platform/animation/HumanoidRig.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/RigMath.h"
#include "platform/animation/TwoBoneIK.h"

namespace sc {

namespace {

using B = HumanBone;

// One row per bone, in HumanBone order, since the enum value is the index. The offset is turned by
// the parent's rotation, so a bone's own turn moves its children but not its own joint.
struct BoneDef {
    int parent;  // -1: the root (the object)
    Vec3 offset; // joint position in the parent bone's frame, rest pose
};

// Parents come before their children.
constexpr std::array<BoneDef, kHumanBoneCount> kBones = {{
    {-1, {0.0f, 0.95f, 0.0f}},              // Hips
    {int(B::Hips), {0.0f, 0.45f, 0.0f}},    // Chest
    {int(B::Chest), {0.0f, 0.20f, 0.0f}},   // Head (neck joint)
    {int(B::Chest), {-0.20f, 0.05f, 0.0f}}, // LeftUpperArm (shoulder)
    {int(B::LeftUpperArm), {0.0f, -HumanoidRig::kUpperArm, 0.0f}},
    {int(B::LeftLowerArm), {0.0f, -HumanoidRig::kLowerArm, 0.0f}},
    {int(B::Chest), {0.20f, 0.05f, 0.0f}}, // RightUpperArm
    {int(B::RightUpperArm), {0.0f, -HumanoidRig::kUpperArm, 0.0f}},
    {int(B::RightLowerArm), {0.0f, -HumanoidRig::kLowerArm, 0.0f}},
    {int(B::Hips), {-0.10f, 0.0f, 0.0f}}, // LeftUpperLeg (hip joint)
    {int(B::LeftUpperLeg), {0.0f, -HumanoidRig::kUpperLeg, 0.0f}},
    {int(B::LeftLowerLeg), {0.0f, -HumanoidRig::kLowerLeg, 0.0f}},
    {int(B::Hips), {0.10f, 0.0f, 0.0f}}, // RightUpperLeg
    {int(B::RightUpperLeg), {0.0f, -HumanoidRig::kUpperLeg, 0.0f}},
    {int(B::RightLowerLeg), {0.0f, -HumanoidRig::kLowerLeg, 0.0f}},
}};

constexpr float kPickUpDrop = 0.30f; // metres the hips sink when crouching

// The fixed joint turns of the pick-up and carry poses, computed once.
struct FixedTurns {
    Quat chestLean = rig::tiltForward(-45.0f); // the chest points up: lean forward
    Quat crouchThigh = rig::tiltForward(80.0f);
    // Joint turns add up along a limb: 80 - 100 leaves the shin 20 degrees behind straight down.
    Quat crouchShin = rig::tiltForward(-100.0f);
    // Relative to the leaning chest: 95 degrees forward of it is 50 in front of straight down.
    Quat reachUpperArm = rig::tiltForward(95.0f);
    // With the chest and upper arm this makes -45 + 95 + 20, so the forearm points 70 degrees in
    // front of straight down.
    Quat reachLowerArm = rig::tiltForward(20.0f);
    Quat holdUpperArm = rig::tiltForward(25.0f);
    // Added to the upper arm's 25 degrees this gives 90, a level forearm for holding something in
    // front.
    Quat holdLowerArm = rig::tiltForward(65.0f);
};

const FixedTurns& turns() {
    static const FixedTurns t;
    return t;
}

// Walks up the parents until it meets top or passes the root. A bone belongs to its own subtree.
bool inSubtree(int bone, int top) {
    for (int b = bone; b >= 0; b = kBones[size_t(b)].parent)
        if (b == top) return true;
    return false;
}

void set(std::array<Quat, kHumanBoneCount>& local, B b, Quat q) { local[size_t(b)] = q; }

} // namespace

std::string_view toString(HumanBone bone) {
    // Must stay in enum order, because the bone's value is the index.
    static constexpr std::string_view names[kHumanBoneCount] = {
        "Hips",         "Chest",         "Head",          "LeftUpperArm",  "LeftLowerArm",
        "LeftHand",     "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg",
        "LeftLowerLeg", "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};
    return names[size_t(bone)];
}

// Runs the chain once so that bones can be read before the first pose().
HumanoidRig::HumanoidRig() { forward({}, Quat::identity(), 0.0f); }

void HumanoidRig::pose(const RigPoseInput& in, Vec3 rootPosition, Quat rootRotation) {
    // Exact comparison is enough, since a character standing still passes identical values each
    // time. The copy is still needed: it removes the look and hand changes made to world_ in the
    // last pass.
    if (hasPose_ && in.pickUp == lastInput_.pickUp && in.carry == lastInput_.carry &&
        in.walkPhase == lastInput_.walkPhase && in.walkAmount == lastInput_.walkAmount &&
        rootPosition == lastRootPosition_ && rootRotation == root_) {
        world_ = animated_;
        return;
    }
    lastInput_ = in;
    lastRootPosition_ = rootPosition;
    hasPose_ = true;
    // Joints that the chosen branch doesn't set, such as the chest after a pick-up ends, return to
    // rest.
    local_.fill(Quat::identity());
    const float amount = std::clamp(in.walkAmount, 0.0f, 1.0f);
    // The left leg gets +swing and the right -swing. With amount 0.5 and phase at a quarter turn,
    // swing is 15: left thigh 15 degrees forward, right 15 back, left arm 12 back, right arm 12
    // forward.
    const float swing = 30.0f * amount * std::sin(in.walkPhase);
    // A knee bends while its leg swings forward.
    const float kneeL = 50.0f * amount * std::max(0.0f, std::cos(in.walkPhase));
    // The cosine is the rate of the swing, so its sign tells which leg is moving forward. At full
    // stride and phase 0 the left knee bends 50 degrees and the right stays straight; half a turn
    // later they swap.
    const float kneeR = 50.0f * amount * std::max(0.0f, -std::cos(in.walkPhase));

    float drop = 0.0f;
    // Picking up ignores the walk values, so the legs hold the crouch even while the object moves.
    if (in.pickUp) {
        drop = kPickUpDrop;
        const FixedTurns& t = turns();
        set(local_, B::Chest, t.chestLean);
        set(local_, B::LeftUpperLeg, t.crouchThigh);
        set(local_, B::RightUpperLeg, t.crouchThigh);
        set(local_, B::LeftLowerLeg, t.crouchShin);
        set(local_, B::RightLowerLeg, t.crouchShin);
        set(local_, B::LeftUpperArm, t.reachUpperArm);
        set(local_, B::RightUpperArm, t.reachUpperArm);
        set(local_, B::LeftLowerArm, t.reachLowerArm);
        set(local_, B::RightLowerArm, t.reachLowerArm);
    } else {
        set(local_, B::LeftUpperLeg, rig::tiltForward(swing));
        set(local_, B::RightUpperLeg, rig::tiltForward(-swing));
        set(local_, B::LeftLowerLeg, rig::tiltForward(-kneeL));
        set(local_, B::RightLowerLeg, rig::tiltForward(-kneeR));
        // Carrying replaces only the arm swing; the legs keep walking.
        if (in.carry) {
            const FixedTurns& t = turns();
            set(local_, B::LeftUpperArm, t.holdUpperArm);
            set(local_, B::RightUpperArm, t.holdUpperArm);
            set(local_, B::LeftLowerArm, t.holdLowerArm);
            set(local_, B::RightLowerArm, t.holdLowerArm);
        } else {
            // Arms swing against the legs.
            set(local_, B::LeftUpperArm, rig::tiltForward(-0.8f * swing));
            set(local_, B::RightUpperArm, rig::tiltForward(0.8f * swing));
            set(local_, B::LeftLowerArm, rig::tiltForward(10.0f * amount));
            set(local_, B::RightLowerArm, rig::tiltForward(10.0f * amount));
        }
    }
    forward(rootPosition, rootRotation, drop);
}

void HumanoidRig::forward(Vec3 rootPosition, Quat rootRotation, float hipsDrop) {
    root_ = rootRotation;
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        const BoneDef& def = kBones[i];
        if (def.parent < 0) {
            // Only the root is lowered, from 0.95 m to 0.65 m in a pick-up, and the other bones
            // follow through their parents.
            world_[i].position = rootPosition + rootRotation * (def.offset - Vec3{0.0f, hipsDrop, 0.0f});
            world_[i].rotation = rootRotation * local_[i];
        } else {
            // Already updated in this loop, because a parent's index is lower than its child's.
            const BonePose& p = world_[size_t(def.parent)];
            world_[i].position = p.position + p.rotation * def.offset;
            world_[i].rotation = p.rotation * local_[i];
        }
    }
    animated_ = world_;
}

// Turns a limb rigidly about the joint of its top bone, in world space. That joint stays put, and
// the bones below keep their distances and relative angles.
void HumanoidRig::rotateSubtree(HumanBone top, Quat delta) {
    const Vec3 joint = world_[size_t(top)].position;
    // Starting at top is enough, as children come later in the table. Normalising stops rounding
    // errors from building up in the rotations.
    for (size_t i = size_t(top); i < kHumanBoneCount; ++i) {
        if (!inSubtree(int(i), int(top))) continue;
        world_[i].position = joint + delta * (world_[i].position - joint);
        world_[i].rotation = (delta * world_[i].rotation).normalized();
    }
}

// Moves the arm first and turns the hand last, because both arm turns carry the hand's rotation
// along. Any goal other than LeftHand uses the right arm.
void HumanoidRig::reachHand(IKGoal goal, Vec3 target, float positionWeight, Quat rotation,
                            float rotationWeight) {
    const bool left = goal == IKGoal::LeftHand;
    const HumanBone upper = left ? B::LeftUpperArm : B::RightUpperArm;
    const HumanBone lower = left ? B::LeftLowerArm : B::RightLowerArm;
    const HumanBone hand = left ? B::LeftHand : B::RightHand;

    const float w = std::clamp(positionWeight, 0.0f, 1.0f);
    if (w > 0.0f) {
        const Vec3 shoulder = bone(upper).position;
        // The weight blends the target, not the solved pose: at 0.5 the arm is solved in full for
        // the point halfway between the animated hand and the goal.
        const Vec3 aim = Vec3::lerp(bone(hand).position, target, w);
        // Elbows bend backwards, a little down and out.
        const Vec3 hint = root_ * Vec3{left ? -0.3f : 0.3f, -0.4f, -1.0f};
        const TwoBoneSolution s =
            solveTwoBone(shoulder, kUpperArm, kLowerArm, aim, hint, bone(hand).position - shoulder);
        // The first turn puts the elbow in place and carries the forearm and hand along. The
        // second reads those moved positions and turns the forearm by what remains, so the two
        // can't be swapped.
        rotateSubtree(upper, rig::rotationBetween(bone(lower).position - shoulder, s.middle - shoulder));
        rotateSubtree(lower,
                      rig::rotationBetween(bone(hand).position - bone(lower).position, s.end - s.middle));
    }
    const float rw = std::clamp(rotationWeight, 0.0f, 1.0f);
    if (rw > 0.0f)
        world_[size_t(hand)].rotation = Quat::slerp(bone(hand).rotation, rotation.normalized(), rw);
}

void HumanoidRig::lookAt(Vec3 target, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f) return;
    BonePose& head = world_[size_t(B::Head)];
    Vec3 want = target - head.position;
    // A target within 0.1 mm of the head joint gives no usable direction, so the head keeps its
    // pose.
    if (want.sqrLength() < 1e-8f) return;
    const Vec3 chestForward = bone(B::Chest).rotation * Vec3::forward();
    const float off = rig::angleBetween(chestForward, want);
    // The limit is measured from the chest, not from the head's current facing. A target beyond it
    // is pulled back along the same arc: at twice the limit the fraction is 0.5, which ends
    // exactly on the limit.
    if (off > kLookLimitDegrees) {
        const Quat full = rig::rotationBetween(chestForward, want);
        want = Quat::slerp(Quat::identity(), full, kLookLimitDegrees / off) * chestForward;
    }
    const Vec3 facing = head.rotation * Vec3::forward();
    const Quat turned = (rig::rotationBetween(facing, want) * head.rotation).normalized();
    // The weight blends from the animated head rotation to the turned one. No bone hangs from the
    // head, so nothing else needs updating.
    head.rotation = Quat::slerp(head.rotation, turned, w);
}

} // namespace sc
