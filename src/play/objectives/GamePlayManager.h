#pragma once
// GamePlayManager: the play scene's pause and game-over switch. It owns the global
// time scale during play and switches the level clock with it. Every way a level
// ends goes through GameOver, which keeps no state: calling it again repeats its
// steps, and a Success after a Fail (or the reverse) shows the second dialogue too.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "play/objectives/GameOverState.h"

class GameTime;

class GamePlayManager : public sc::Component {
public:
    // The level clock to stop and restart. Must be set.
    sc::Ref<GameTime> _GameTime;
    sc::Ref<sc::SceneObject> _SuccessDialouge;
    sc::Ref<sc::SceneObject> _FailDialouge;

    // Property GameIsPased: writing pauses (true) or resumes (false), also when the
    // value does not change.
    bool GameIsPased() const { return _gameIsPaued; }
    void SetGameIsPased(bool value);

    // Stops the clock, sets the time scale to 0 and shows the matching dialogue.
    void GameOver(GameOverState m_GameOverState);

    // Before the first frame the scene starts running (time scale 1), whatever a
    // paused or finished game left behind.
    void onFirstFrame() override;

    static void describe(sc::Fields<GamePlayManager>& f);

private:
    void PauseGame();
    void ResumeGame();

    bool _gameIsPaued = false;
};
