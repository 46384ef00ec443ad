/*
 * Switches objective play between paused and running, with the pause panel's visibility as the
 * only record of the state kept here. The buttons call Pause or Resume directly, while activation
 * picks one of them from that visibility. Both change the panel and the GamePlayManager together,
 * and both first ask gameOver.
 */
#include "play/objectives/PauseToggle.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "play/objectives/GamePlayManager.h"

template <> void sc::registerType<PauseToggle>() { sc::addType<PauseToggle>("PauseToggle"); }

void PauseToggle::describe(sc::Fields<PauseToggle>& f) {
    f.field("_GamePlayManager", &PauseToggle::_GamePlayManager)
        .field("pausePanel", &PauseToggle::pausePanel)
        .field("endDialogues", &PauseToggle::endDialogues)
        .method("Pause", &PauseToggle::Pause)
        .method("Resume", &PauseToggle::Resume);
}

bool PauseToggle::gameOver() const {
    // Empty entries are skipped, and a dialogue under an inactive parent does not count as
    // showing.
    for (const auto& d : endDialogues)
        if (d && d->activeInHierarchy()) return true;
    return false;
}

void PauseToggle::Pause() {
    if (gameOver()) {
        run().log().info("PauseToggle--> the game is over; no pause");
        return;
    }
    pausePanel->setActive(true);
    _GamePlayManager->SetGameIsPased(true);
}

void PauseToggle::Resume() {
    if (gameOver()) return;
    pausePanel->setActive(false);
    _GamePlayManager->SetGameIsPased(false);
}

void PauseToggle::onActivate() {
    if (pausePanel->activeInHierarchy())
        Resume();
    else
        Pause();
    // Runs even when gameOver refused the toggle, because an object left active could not be
    // activated by the next press.
    object().setActive(false);
}
