#pragma once
// HealthManager: watches the player's Health and ends the game as failed when a
// decrease leaves it at 0 or below; ResetHealth refills it and restarts time, so a
// failed game can go on.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class GamePlayManager;
class Health;

class HealthManager : public sc::Component {
public:
    sc::Ref<GamePlayManager> _GamePlayManager;
    sc::Ref<Health> _PlayerHealth;

    void CheckPlayerHealth();
    // For scene controls: full health (the event logs it), then GameIsPased = false.
    void ResetHealth();

    // Listens to _PlayerHealth's HealthDecreasedEvent while active.
    void onActivate() override;
    void onDeactivate() override;

    static void describe(sc::Fields<HealthManager>& f);
};
