/*
 * Turns an object's movement between passes and its bool parameters into a rig pose, then applies
 * the look and hand goals. animate() clears the goal weights, so it must run before the callbacks
 * that set them, and applyIK() after.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/animation/AnimationService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

namespace sc {

namespace {
// Horizontal speed (m/s) at which the stride is full; slower walkers take shorter steps.
constexpr float kFullStrideSpeed = 1.5f;
} // namespace

void Animator::SetBool(const std::string& name, bool value) { bools_[name] = value; }

bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::onCreate() { AnimationService::of(run()).addAnimator(*this); }

void Animator::onActivate() {
    // The walk cycle measures from where the object is now, not from before it was
    // hidden or moved while inactive.
    hasLastPosition_ = false;
}

void Animator::animate(float dt) {
    const SceneObject& o = object();
    const Vec3 here = o.position();
    if (hasLastPosition_ && dt > 0.0f) {
        const Vec3 moved = here - lastPosition_;
        // Height is ignored, so falling or riding a lift doesn't count as walking. Moving 0.015 m
        // in 0.02 s measures 0.75 m/s, a walkAmount of 0.5.
        const float distance = std::hypot(moved.x, moved.z);
        measuredSpeed_ = distance / dt;
        walkAmount_ = std::clamp(measuredSpeed_ / kFullStrideSpeed, 0.0f, 1.0f);
        const float turn = 2.0f * std::numbers::pi_v<float>;
        // Walking one kStride at speed 1 advances the phase by a full turn; fmod keeps it within
        // one turn. A negative speed counts as 0 and stops the cycle.
        walkPhase_ =
            std::fmod(walkPhase_ + distance / HumanoidRig::kStride * turn * std::max(speed, 0.0f), turn);
    } else if (hasLastPosition_) {
        // Paused: the pose holds where it was.
    } else {
        measuredSpeed_ = 0.0f;
        walkAmount_ = 0.0f;
    }
    // Stored on paused passes too, so a move made while paused doesn't show up as a burst of speed
    // afterwards.
    lastPosition_ = here;
    hasLastPosition_ = true;

    rig_.pose({.pickUp = GetBool("trigger"),
               .carry = GetBool("triggr"),
               .walkPhase = walkPhase_,
               .walkAmount = walkAmount_},
              here, o.rotation());
    // Goal positions and rotations survive; only the weights must be set again for each pass.
    for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0.0f;
    lookWeight_ = 0.0f;
}

void Animator::applyIK() {
    rig_.lookAt(lookPosition_, lookWeight_);
    for (int i = 0; i < kIKGoalCount; ++i) {
        const Goal& g = goals_[i];
        rig_.reachHand(IKGoal(i), g.position, g.positionWeight, g.rotation, g.rotationWeight);
    }
}

void Animator::describe(Fields<Animator>& f) {
    f.field("speed", &Animator::speed);
    f.prefixField("param:", &Animator::parameter, &Animator::SetBool);
    f.method("SetBool", &Animator::SetBool);
}

template <> void registerType<Animator>() { addType<Animator>("Animator"); }

} // namespace sc
