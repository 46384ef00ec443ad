/*
 * Stops and restarts play by setting the run's time scale and the level clock's timeEnabled
 * together. Pausing and resuming go through the property setter, while GameOver stops both itself
 * and then activates a dialogue. The clock reference is used without a check on each of these
 * paths.
 */
#include "play/objectives/GamePlayManager.h"

#include "platform/core/Run.h"
#include "play/objectives/GameTime.h"

template <> void sc::registerType<GamePlayManager>() { sc::addType<GamePlayManager>("GamePlayManager"); }

void GamePlayManager::describe(sc::Fields<GamePlayManager>& f) {
    f.field("_gameIsPaued", &GamePlayManager::_gameIsPaued)
        .field("_GameTime", &GamePlayManager::_GameTime)
        .field("_SuccessDialouge", &GamePlayManager::_SuccessDialouge)
        .field("_FailDialouge", &GamePlayManager::_FailDialouge)
        .property("GameIsPased", &GamePlayManager::GameIsPased, &GamePlayManager::SetGameIsPased)
        .method("GameOver", &GamePlayManager::GameOver);
}

void GamePlayManager::SetGameIsPased(bool value) {
    _gameIsPaued = value;
    if (value)
        PauseGame();
    else
        ResumeGame();
}

void GamePlayManager::PauseGame() {
    run().setTimeScale(0);
    _GameTime->timeEnabled = false;
}

// Restores a scale of exactly 1, not the value in force before the pause.
void GamePlayManager::ResumeGame() {
    run().setTimeScale(1);
    _GameTime->timeEnabled = true;
}

void GamePlayManager::onFirstFrame() { run().setTimeScale(1); }

// Leaves _gameIsPaued as it was, so GameIsPased can still read false afterwards. Writing false to
// that property later restarts time and clock but does not hide the dialogue.
void GamePlayManager::GameOver(GameOverState m_GameOverState) {
    _GameTime->timeEnabled = false;
    run().setTimeScale(0);
    if (m_GameOverState == GameOverState::Fail)
        _FailDialouge->setActive(true);
    else if (m_GameOverState == GameOverState::Success)
        _SuccessDialouge->setActive(true);
}
