#pragma once
// IkController: pins both hands of a character to two objects (a stretcher's
// handles, say) and turns its head toward a look target, in the IK pass of every
// frame. Weights are all or nothing: with `ikActive` off every goal and the look-at
// weigh 0 and the animation alone poses the character; with it on, the look-at
// follows `lookObj` when that is set and the hands follow their objects when both
// are set. Nothing happens until the animator on the same object has been looked
// up, before the first frame.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class IkController : public sc::Component {
public:
    bool ikActive = false;
    sc::Ref<sc::SceneObject> rightHandObj;
    sc::Ref<sc::SceneObject> leftHandObj;
    sc::Ref<sc::SceneObject> lookObj;

    void onFirstFrame() override;
    void onIK(int layer) override;

    static void describe(sc::Fields<IkController>& f);

protected:
    sc::Ref<sc::Animator> animator;
};
