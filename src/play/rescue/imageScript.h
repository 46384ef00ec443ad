#pragma once
// imageScript: the rescue HUD's progress bar (on the bar's own object, beside its
// Image) and the HUD's button handlers.
//
// Every frame while the bar is active:
//   1. `flag` set (the person has boarded): `flage` is cleared, "false nhi huwa...."
//      is logged and the cutscene camera is switched off;
//   2. `flage` clear (the vehicle is not in a ring): the fill drops to 0, "amount
//      Zero..." is logged, and that is all;
//   3. otherwise the fill grows by 0.005 per frame (not per second: about 200 frames
//      fill it) and, once it is exactly 1, the bar hides itself, freezes the
//      ambulance (kinematic body) and starts the cutscene of the current set-up and
//      stage (levelScript::level(), levelScript::variable()), by the table in
//      imageScript.cpp.
// A bar left at 1 completes again in the first frame it is next active.
//
// `flage` and `flag` are class-wide and live for the whole run (scene loads keep
// them); the vehicle's triggers and the walker write them too.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"

class imageScript : public sc::Component {
public:
    sc::Ref<sc::SceneObject> loading;
    sc::Ref<sc::SceneObject> person;      // the character of set-ups 2, 3, 5 and 6
    sc::Ref<sc::SceneObject> person1;     // the character of set-ups 1, 4 and 5
    sc::Ref<sc::SceneObject> Destination; // children numbered like levelScript's `destination`
    sc::Ref<sc::SceneObject> camera;      // cutscene camera with a SmoothFollow
    sc::Ref<sc::SceneObject> ambulance;   // has a Rigidbody
    sc::Ref<sc::Image> image;             // pause panel
    sc::Ref<sc::Image> instruction;       // instruction text; its parent is the panel

    // Class-wide: the bar is filling (true at the start of a run) ...
    static bool& flage();
    // ... and the person has reached the vehicle (false at the start of a run).
    static bool& flag();

    // Button handlers.
    void Pasue();
    void Resume();
    void Restart();
    void Home();
    void Next();
    void Instruction();

    void onFrame() override;

    static void describe(sc::Fields<imageScript>& f);

private:
    void completeBar(sc::Image& bar);
};
