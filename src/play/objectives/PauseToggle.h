#pragma once
// PauseToggle: pauses and resumes objective play through the game-over switch's own
// pause path (GamePlayManager::GameIsPased), showing and hiding the pause panel.
//
// The back key reaches it through EscapeKeyHandler, which only ever activates an
// object: PauseToggle sits on an object of its own, inactive in the scene; each
// activation toggles (pause, or resume when the pause panel is open) and hides the
// object again, so the next press activates it anew.
// Once a success or failed dialogue shows (`endDialogues`) nothing pauses or
// resumes: resuming would set a finished game's clock running again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class GamePlayManager;

class PauseToggle : public sc::Component {
public:
    sc::Ref<GamePlayManager> _GamePlayManager;
    sc::Ref<sc::SceneObject> pausePanel;
    std::vector<sc::Ref<sc::SceneObject>> endDialogues;

    // Button handlers: the HUD's pause button and the pause panel's resume button.
    void Pause();
    void Resume();

    // Activated (the back key): toggle, then hide this object again.
    void onActivate() override;

    static void describe(sc::Fields<PauseToggle>& f);

private:
    bool gameOver() const;
};
