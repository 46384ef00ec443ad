/*
 * Decides whether a pause request reaches the HUD's handlers, and which handler a back key press
 * calls. The button and the key both go through levelOver before any handler runs, so the end
 * panels' visibility is the lock and no separate flag is kept.
 */
#include "play/rescue/RescuePause.h"

#include "platform/core/Input.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "play/rescue/imageScript.h"

template <> void sc::registerType<RescuePause>() { sc::addType<RescuePause>("RescuePause"); }

void RescuePause::describe(sc::Fields<RescuePause>& f) {
    f.field("handlers", &RescuePause::handlers)
        .field("pausePanel", &RescuePause::pausePanel)
        .field("instructionPanel", &RescuePause::instructionPanel)
        .field("endPanels", &RescuePause::endPanels)
        .method("Pause", &RescuePause::Pause);
}

bool RescuePause::levelOver() const {
    // Unset entries are skipped, and an empty list means the level never counts as over.
    for (const auto& panel : endPanels)
        if (panel && panel->activeInHierarchy()) return true;
    return false;
}

void RescuePause::Pause() {
    if (levelOver()) {
        run().log().info("RescuePause--> the level is over; no pause");
        return;
    }
    handlers->Pasue();
}

void RescuePause::onFrame() {
    if (!run().input().keyDown(sc::Key::Escape) || levelOver()) return;
    if (pausePanel->activeInHierarchy())
        handlers->Resume();
    else if (instructionPanel && instructionPanel->activeInHierarchy())
        handlers->Instruction();
    else
        handlers->Pasue();
}
