#pragma once
// RescueResults: the results panel (ResultsPanel) of a rescue mission: the time left
// on the set-up's Timer and the health bar's fill.
#include "framework/ResultsPanel.h"
#include "play/rescue/Timer.h"

class RescueResults : public Z::ResultsPanel {
public:
    sc::Ref<Z::Timer> timer;
    sc::Ref<sc::Image> healthBar;

    static void describe(sc::Fields<RescueResults>& f);

protected:
    float timeLeft() const override { return timer->_TimeRemaining; }
    float timeLimit() const override { return timer->_TotalTime; }
    float healthLeft() const override { return healthBar->fillAmount(); }
};
