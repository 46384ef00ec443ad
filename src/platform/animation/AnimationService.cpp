/*
 * Keeps handles to the animators and followers that registered themselves and drives them once per
 * onAnimation() call. Callbacks run between the stages, so each stage looks its handles up again
 * instead of keeping raw pointers.
 */
#include "platform/animation/AnimationService.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/SmoothFollow.h"
#include "platform/core/Run.h"

namespace sc {

namespace {

// Drops handles whose component is gone; keeps the order of the rest.
template <class T> void prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

} // namespace

AnimationService& AnimationService::of(Run& run) {
    if (auto* existing = run.service<AnimationService>()) return *existing;
    return run.addService(std::make_unique<AnimationService>(run));
}

void AnimationService::addAnimator(Animator& animator) { animators_.push_back(Ref<Animator>(&animator)); }

void AnimationService::addFollower(SmoothFollow& follower) {
    followers_.push_back(Ref<SmoothFollow>(&follower));
}

void AnimationService::onAnimation() {
    const float dt = run_.time().deltaTime;
    World& world = run_.world();

    prune(animators_);
    // Remembers which animators were posed in this pass, so that the goal step skips one that
    // joined or was enabled during the IK callbacks and has no fresh pose.
    std::vector<Ref<Animator>> posed;
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<Animator>& r : animators_) {
        Animator* a = r.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        world.guard(*a, "animation", [&] { a->animate(dt); });
        posed.push_back(r);
        const Ref<SceneObject> o = a->objectRef();
        // An object with two animators gets its IK callbacks once.
        if (std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    }

    world.ikPass(objects, 0);

    // An IK callback may have destroyed or disabled an animator since it was posed, hence the
    // second check.
    for (const Ref<Animator>& r : posed)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->applyIK();

    // Pruned only now, so followers destroyed during the animator stages are dropped as well.
    prune(followers_);
    for (const Ref<SmoothFollow>& r : followers_)
        if (SmoothFollow* f = r.get(); f && f->isActiveAndEnabled())
            world.guard(*f, "camera follow", [&] { f->follow(dt); });
}

} // namespace sc
