#pragma once
// The two moves both hand IK components make on a hand goal: pin it fully to an
// object's position and rotation, or let it go (the animation poses the hand).
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"

namespace rescue {

inline void pinHand(sc::Animator& animator, sc::IKGoal goal, const sc::SceneObject& target) {
    animator.SetIKPositionWeight(goal, 1);
    animator.SetIKRotationWeight(goal, 1);
    animator.SetIKPosition(goal, target.position());
    animator.SetIKRotation(goal, target.rotation());
}

inline void releaseHand(sc::Animator& animator, sc::IKGoal goal) {
    animator.SetIKPositionWeight(goal, 0);
    animator.SetIKRotationWeight(goal, 0);
}

} // namespace rescue
