/*
 * Turns the player's loss of health into a failed game: while the component is active, each
 * decrease event runs a check that reads the points afresh, logs them and calls the game-over
 * switch at 0 or below.
 */
#include "play/objectives/HealthManager.h"

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/log/NumberFormat.h"
#include "play/objectives/GamePlayManager.h"
#include "play/objectives/Health.h"

template <> void sc::registerType<HealthManager>() { sc::addType<HealthManager>("HealthManager"); }

void HealthManager::describe(sc::Fields<HealthManager>& f) {
    f.field("_GamePlayManager", &HealthManager::_GamePlayManager)
        .field("_PlayerHealth", &HealthManager::_PlayerHealth)
        .method("CheckPlayerHealth", &HealthManager::CheckPlayerHealth)
        .method("ResetHealth", &HealthManager::ResetHealth);
}

void HealthManager::onActivate() {
    _PlayerHealth->HealthDecreasedEvent.subscribe(this, &HealthManager::CheckPlayerHealth);
}

// A Health already gone (its scene unloading first) has no subscription left to remove.
void HealthManager::onDeactivate() {
    if (Health* h = _PlayerHealth.get())
        h->HealthDecreasedEvent.unsubscribe(this, &HealthManager::CheckPlayerHealth);
}

void HealthManager::CheckPlayerHealth() {
    const float points = _PlayerHealth->getHealth();
    run().log().info("Player Health Decreased: " + sc::formatGeneral(points));
    // Nothing here remembers an earlier failure, so a further decrease event at 0 or below calls
    // GameOver again.
    if (points <= 0) _GamePlayManager->GameOver(GameOverState::Fail);
}

void HealthManager::ResetHealth() {
    // The refill comes before the pause is lifted, otherwise play would resume with the health
    // still spent.
    _PlayerHealth->ResetHealth();
    _GamePlayManager->SetGameIsPased(false);
}
