#pragma once
// The run's animation step (step 6 of the frame: after the update phase and the
// timed sequences, before rendering), in this order:
//   1. every enabled Animator of an active object poses its rig (Animator.h);
//   2. the IK pass: World::ikPass(layer 0) over the objects of those animators, in
//      the animators' creation order, so each object's components get onIK(0);
//   3. each of those animators applies the goals its IK callbacks set;
//   4. every enabled SmoothFollow of an active object moves its camera, now that
//      every object (and every rig) stands where this frame leaves it.
// Animators and followers join when created and leave when destroyed.
//
// AnimationService::of(run) returns the run's service, adding one if missing, so a
// component never needs the app to have set it up.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RunService.h"

namespace sc {

class Run;
class Animator;
class SmoothFollow;

class AnimationService : public RunService {
public:
    explicit AnimationService(Run& run) : run_(run) {}

    static AnimationService& of(Run& run);

    void addAnimator(Animator& animator);
    void addFollower(SmoothFollow& follower);

    void onAnimation() override;

private:
    Run& run_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<SmoothFollow>> followers_;
};

} // namespace sc
