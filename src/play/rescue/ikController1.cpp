/*
 * Steers an animator's left hand and head from two scene objects: the first frame looks the
 * animator up, and the IK callback then reads ikActive and sets or releases both.
 */
#include "play/rescue/ikController1.h"

#include "play/rescue/HandGoal.h"

template <> void sc::registerType<ikController1>() { sc::addType<ikController1>("ikController1"); }

void ikController1::describe(sc::Fields<ikController1>& f) {
    f.field("animator", &ikController1::animator)
        .field("ikActive", &ikController1::ikActive)
        .field("leftHandObj", &ikController1::leftHandObj)
        .field("lookObj", &ikController1::lookObj);
}

void ikController1::onFirstFrame() {
    animator = sc::Ref<sc::Animator>(object().getComponent<sc::Animator>());
}

void ikController1::onIK(int) {
    sc::Animator* a = animator.get();
    if (!a) return;
    if (!ikActive) {
        rescue::releaseHand(*a, sc::IKGoal::LeftHand);
        a->SetLookAtWeight(0);
        return;
    }
    // Each target is optional by itself: an unset one leaves its part of the pose untouched.
    if (lookObj) {
        a->SetLookAtWeight(1);
        a->SetLookAtPosition(lookObj->position());
    }
    if (leftHandObj) rescue::pinHand(*a, sc::IKGoal::LeftHand, *leftHandObj);
}
