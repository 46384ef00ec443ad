#pragma once
// YardResults: the results panel (ResultsPanel) of objective play: the time left on
// the level clock (GameTime) and the share of full health the vehicle keeps.
#include "framework/ResultsPanel.h"
#include "play/objectives/GameTime.h"
#include "play/objectives/Health.h"

class YardResults : public Z::ResultsPanel {
public:
    sc::Ref<GameTime> clock;
    sc::Ref<Health> health;

    static void describe(sc::Fields<YardResults>& f);

protected:
    float timeLeft() const override { return clock->levelTimeRemaining; }
    float timeLimit() const override { return clock->levelTime; }
    float healthLeft() const override;
};
