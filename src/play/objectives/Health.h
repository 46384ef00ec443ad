#pragma once
// Health: the hit points of the player's vehicle. Not clamped: they can go below
// 0 and above full. HealthDecreasedEvent is raised after every decrease and after
// a reset; increases are silent.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"

class Health : public sc::Component {
public:
    sc::Event<> HealthDecreasedEvent;

    void DecreaseHealth() { DecreaseHealth(_DecreaseHelathPoints); }
    void DecreaseHealth(float m_healthToDecrease);
    void increaseDefaulatHealth() { _currentPoint += _DecreaseHelathPoints; }
    void increaseHealth(float m_healthToDecrease) { _currentPoint += m_healthToDecrease; }
    float getHealth() const { return _currentPoint; }
    float getTotalHealth() const { return _healthPoint; }
    void ResetHealth();

    // Full health before the first frame.
    void onFirstFrame() override { _currentPoint = _healthPoint; }

    static void describe(sc::Fields<Health>& f);

private:
    void raiseDecreased();

    float _healthPoint = 1;          // full health
    float _currentPoint = 0;         // current health
    float _DecreaseHelathPoints = 5; // lost per hard impact, gained by the default increase
};
