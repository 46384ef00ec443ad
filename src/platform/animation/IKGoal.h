#pragma once
// The limbs the IK pass can pin to a goal: the two hands (feet follow the walk
// cycle alone).
namespace sc {

enum class IKGoal {
    LeftHand,
    RightHand,
};

inline constexpr int kIKGoalCount = 2;

} // namespace sc
