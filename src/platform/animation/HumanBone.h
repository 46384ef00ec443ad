#pragma once
// The bones of the procedural humanoid rig, and a bone's world pose.
// Each limb bone points along its local -y axis (down, in the rest pose); the rig
// faces its object's +z.
#include <string_view>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

enum class HumanBone {
    Hips,
    Chest,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};

inline constexpr int kHumanBoneCount = 15;

// A bone's joint position (metres) and rotation, in the world.
struct BonePose {
    Vec3 position;
    Quat rotation;
};

std::string_view toString(HumanBone bone);

} // namespace sc
