#pragma once
// A character's animator: named bool parameters that choose the procedural rig's
// pose, the walk cycle, and the IK goals that the IK pass sets.
//
// Parameters: SetBool creates a parameter on first use; GetBool of one never set is
// false. "trigger" true poses the rig picking up, "triggr" true carrying (pick-up
// wins when both are true); whatever else is set is kept and read back but poses
// nothing. Poses switch at once (no blending). Each parameter is also the field
// "param:NAME", read and written like any other (a scene, the driver's query and set).
//
// Moments (AnimationService runs them in step 6 of the frame, after the update phase
// and the timed sequences):
//   1. the rig is posed from the parameters and the walk cycle: the object's
//      horizontal speed since the last pass (scaled time; a paused game freezes the
//      cycle) sets the stride and advances the phase by the distance walked;
//   2. every IK weight is reset to 0, then the IK pass calls onIK(0) on every
//      component of the object: there SetIK* and SetLookAt* set this frame's goals,
//      and GetBoneTransform reads the animated pose (before IK);
//   3. the goals are applied: look-at first, then the hands (two-bone IK).
//      GetBoneTransform afterwards reads the final pose.
// Positions and goals are world space, metres.
#include <map>
#include <string>
#include <string_view>

#include "platform/animation/HumanBone.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/animation/IKGoal.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class Animator : public Component {
public:
    // Playback speed of the walk cycle (1: the rig's own stride).
    float speed = 1.0f;

    void SetBool(const std::string& name, bool value);
    bool GetBool(std::string_view name) const;
    const std::map<std::string, bool, std::less<>>& parameters() const { return bools_; }
    // GetBool for the "param:NAME" fields (scenes, the driver's query and set).
    bool parameter(const std::string& name) const { return GetBool(name); }

    // --- IK goals: meant for onIK callbacks; weights are reset before each pass ---
    void SetIKPosition(IKGoal goal, Vec3 position) { goals_[size_t(goal)].position = position; }
    void SetIKRotation(IKGoal goal, Quat rotation) { goals_[size_t(goal)].rotation = rotation; }
    void SetIKPositionWeight(IKGoal goal, float weight) { goals_[size_t(goal)].positionWeight = weight; }
    void SetIKRotationWeight(IKGoal goal, float weight) { goals_[size_t(goal)].rotationWeight = weight; }
    Vec3 GetIKPosition(IKGoal goal) const { return goals_[size_t(goal)].position; }
    Quat GetIKRotation(IKGoal goal) const { return goals_[size_t(goal)].rotation; }
    float GetIKPositionWeight(IKGoal goal) const { return goals_[size_t(goal)].positionWeight; }
    float GetIKRotationWeight(IKGoal goal) const { return goals_[size_t(goal)].rotationWeight; }
    void SetLookAtPosition(Vec3 position) { lookPosition_ = position; }
    void SetLookAtWeight(float weight) { lookWeight_ = weight; }
    Vec3 lookAtPosition() const { return lookPosition_; }
    float lookAtWeight() const { return lookWeight_; }

    BonePose GetBoneTransform(HumanBone bone) const { return rig_.bone(bone); }

    // The walk cycle as of the last pass: horizontal speed (m/s), stride 0..1, phase.
    float measuredSpeed() const { return measuredSpeed_; }
    float walkAmount() const { return walkAmount_; }
    float walkPhase() const { return walkPhase_; }

    // --- called by AnimationService ---
    void animate(float dt);
    void applyIK();

    void onCreate() override;
    void onActivate() override;

    static void describe(Fields<Animator>& f);

private:
    struct Goal {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    std::map<std::string, bool, std::less<>> bools_;
    Goal goals_[kIKGoalCount];
    Vec3 lookPosition_;
    float lookWeight_ = 0.0f;
    HumanoidRig rig_;
    Vec3 lastPosition_;
    bool hasLastPosition_ = false;
    float measuredSpeed_ = 0.0f;
    float walkAmount_ = 0.0f;
    float walkPhase_ = 0.0f;
};

} // namespace sc
