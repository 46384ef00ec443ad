#pragma once
// ikController1: the one-handed form of IkController — pins the left hand to
// `leftHandObj` and turns the head toward `lookObj`, all or nothing, in the IK pass
// of every frame once the animator on the same object has been looked up (before
// the first frame). The guided walker switches `ikActive` off while its pick-up
// animation plays and on again when it walks back carrying the load.
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class ikController1 : public sc::Component {
public:
    bool ikActive = false;
    sc::Ref<sc::SceneObject> leftHandObj;
    sc::Ref<sc::SceneObject> lookObj;

    void onFirstFrame() override;
    void onIK(int layer) override;

    static void describe(sc::Fields<ikController1>& f);

protected:
    sc::Ref<sc::Animator> animator;
};
