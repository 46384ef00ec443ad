#pragma once
// LevelManager: owns the levels of a play scene, its direct children in order. At
// its first frame it hides them all and shows the one whose 1-based number is
// stored under GameConstants::keyForLevel() (default 1); a number outside the
// children is a scene error. It turns Level::levelCompletedEvent into a successful
// game over and offers levelFailed for scene wiring.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class GamePlayManager;
class VehicalManager;

class LevelManager : public sc::Component {
public:
    // Filled at the first frame, one entry per direct child; editor content is replaced.
    std::vector<sc::Ref<sc::SceneObject>> levels;
    sc::Ref<sc::SceneObject> failDialouge;
    sc::Ref<sc::SceneObject> SuccessDialouge;
    sc::Ref<GamePlayManager> _GamePlayManager;
    sc::Ref<VehicalManager> vmgr;

    // obj: the completed level. Game over with success, then the vehicle is hidden.
    void levelComplete(sc::Ref<sc::SceneObject> obj);
    // obj: what caused the failure. Game over with failure; the vehicle stays visible.
    void levelFailed(sc::Ref<sc::SceneObject> obj);
    sc::Ref<sc::SceneObject> getCurrentLevel() const { return currentLevel; }

    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;

    static void describe(sc::Fields<LevelManager>& f);

private:
    void ActivateCurrentLevel();

    sc::Ref<sc::SceneObject> currentLevel;
};
