#pragma once
// RescuePause: the rescue HUD's pause button and back key, in front of
// imageScript's own pause handlers. Once the level-complete or failed panel shows
// (`endPanels`), neither does anything: resuming would set time running again and
// let the clock turn a win into a failure.
//
// Every frame, on the frame the back key goes down (a tap within one frame
// counts), the topmost of the HUD's own panels closes first: the pause panel
// (imageScript::Resume), then the instruction panel (imageScript::Instruction);
// with neither open the mission pauses (imageScript::Pasue).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class imageScript;

class RescuePause : public sc::Component {
public:
    sc::Ref<imageScript> handlers;                   // the progress bar's imageScript
    sc::Ref<sc::SceneObject> pausePanel;             // imageScript's `image` panel
    sc::Ref<sc::SceneObject> instructionPanel;       // closed by the back key
    std::vector<sc::Ref<sc::SceneObject>> endPanels; // level complete, level failed

    // Button handler of the HUD's pause button.
    void Pause();

    void onFrame() override;

    static void describe(sc::Fields<RescuePause>& f);

private:
    bool levelOver() const;
};
