/*
 * Applies the hand and head IK from one callback, using the animator cached at the first frame and
 * the helpers of HandGoal.h.
 */
#include "play/rescue/IkController.h"

#include "play/rescue/HandGoal.h"

template <> void sc::registerType<IkController>() { sc::addType<IkController>("IkController"); }

void IkController::describe(sc::Fields<IkController>& f) {
    f.field("animator", &IkController::animator)
        .field("ikActive", &IkController::ikActive)
        .field("rightHandObj", &IkController::rightHandObj)
        .field("leftHandObj", &IkController::leftHandObj)
        .field("lookObj", &IkController::lookObj);
}

void IkController::onFirstFrame() { animator = sc::Ref<sc::Animator>(object().getComponent<sc::Animator>()); }

void IkController::onIK(int) {
    sc::Animator* a = animator.get();
    if (!a) return;
    // This branch returns before the three targets are read, so they may stay unset while the
    // switch is off.
    if (!ikActive) {
        rescue::releaseHand(*a, sc::IKGoal::RightHand);
        rescue::releaseHand(*a, sc::IKGoal::LeftHand);
        a->SetLookAtWeight(0);
        return;
    }
    if (lookObj) {
        a->SetLookAtWeight(1);
        a->SetLookAtPosition(lookObj->position());
    }
    // With one handle missing neither hand is pinned, so a lone object has no effect.
    if (leftHandObj && rightHandObj) {
        rescue::pinHand(*a, sc::IKGoal::RightHand, *rightHandObj);
        rescue::pinHand(*a, sc::IKGoal::LeftHand, *leftHandObj);
    }
}
