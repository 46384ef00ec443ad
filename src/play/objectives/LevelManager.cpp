/*
 * Picks the level to play and shows how it ended. The first frame lists and hides the children,
 * then switches on the one chosen by the stored preference. From then on a completed level arrives
 * through the class-wide event and a failure through a direct call; both end the game before
 * opening their dialogue.
 */
#include "play/objectives/LevelManager.h"

#include "framework/GameConstants.h"
#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "play/objectives/GamePlayManager.h"
#include "play/objectives/Level.h"
#include "play/objectives/VehicalManager.h"
#include "play/objectives/Vehicle.h"

template <> void sc::registerType<LevelManager>() { sc::addType<LevelManager>("LevelManager"); }

void LevelManager::describe(sc::Fields<LevelManager>& f) {
    f.field("levels", &LevelManager::levels)
        .field("failDialouge", &LevelManager::failDialouge)
        .field("SuccessDialouge", &LevelManager::SuccessDialouge)
        .field("_GamePlayManager", &LevelManager::_GamePlayManager)
        .field("vmgr", &LevelManager::vmgr)
        .readOnly("currentLevel", &LevelManager::getCurrentLevel)
        .method("levelComplete", &LevelManager::levelComplete)
        .method("levelFailed", &LevelManager::levelFailed)
        .method("getCurrentLevel", &LevelManager::getCurrentLevel);
}

void LevelManager::onActivate() {
    run().log().info("enabled called");
    // Activation comes before the first frame, so this subscription is in place before the chosen
    // level is switched on.
    Level::levelCompletedEvent().subscribe(this, &LevelManager::levelComplete);
}

void LevelManager::onDeactivate() {
    Level::levelCompletedEvent().unsubscribe(this, &LevelManager::levelComplete);
}

void LevelManager::onFirstFrame() {
    run().log().info("start called");
    const sc::SceneObject& self = object();
    levels.assign(self.childCount(), {});
    for (size_t i = 0; i < self.childCount(); ++i) {
        levels[i] = self.child(i);
        // Hiding all of them first leaves the chosen level as the one active child, so the others
        // do not react to the class-wide objective events.
        levels[i]->setActive(false);
    }
    ActivateCurrentLevel();
}

// The chosen level's activation subscribes it to objective reports; its first
// frame runs later in the same first-frame pass.
void LevelManager::ActivateCurrentLevel() {
    int n = run().prefs().getInt(Z::GameConstants::keyForLevel(), 1);
    run().log().info("activating level number:" + std::to_string(n));
    // The stored number counts from 1: 1 picks levels[0], 3 picks levels[2]. Widening before the
    // subtraction keeps even the smallest int from overflowing, so the range check sees the true
    // index.
    currentLevel = sc::elementAt(levels, static_cast<long long>(n) - 1, "levels");
    currentLevel->setActive(true);
}

void LevelManager::levelComplete(sc::Ref<sc::SceneObject> obj) {
    run().log().info("LevelManager--> levelComplete");
    _GamePlayManager->GameOver(GameOverState::Success);
    SuccessDialouge->setActive(true);
    vmgr->PauseCurrentVehical();
    // Needs currentVehical to be set, by activating a vehicle by reference or by an editor preset;
    // activation by index does not set it.
    vmgr->currentVehical->object().setActive(false);
}

void LevelManager::levelFailed(sc::Ref<sc::SceneObject> obj) {
    // obj is read for its name before anything else happens, so a caller must pass a real object.
    run().log().info("LevelManager--> failed : by :" + obj->name());
    _GamePlayManager->GameOver(GameOverState::Fail);
    failDialouge->setActive(true);
    vmgr->PauseCurrentVehical();
}
