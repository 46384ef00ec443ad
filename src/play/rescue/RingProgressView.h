#pragma once
// RingProgressView: the look around the ring's progress bar (imageScript's bar). A
// frame drawn behind the bar and a percentage drawn in front of it are shown while
// the bar's object is active and imageScript::flage() is set (the vehicle stands in
// a ring and the bar fills), and hidden otherwise. It only reads the bar: the bar's
// object and fill stay imageScript's and levelScript's.
//
// Every frame (the HUD's own object, always active): show or hide, and write the fill
// as a whole percentage, "57 %".
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class RingProgressView : public sc::Component {
public:
    sc::Ref<sc::Image> bar;
    sc::Ref<sc::SceneObject> frame;   // drawn before the bar
    sc::Ref<sc::SceneObject> overlay; // drawn after it
    sc::Ref<sc::Text> percent;

    void onFrame() override;

    static void describe(sc::Fields<RingProgressView>& f);
};
