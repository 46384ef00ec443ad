/*
 * Stores the vehicle's health and notifies subscribers through one private method. The new value
 * is written before the event is raised, so a handler that calls getHealth reads the updated
 * number.
 */
#include "play/objectives/Health.h"

template <> void sc::registerType<Health>() { sc::addType<Health>("Health"); }

// The casts each select one DecreaseHealth overload, since the bare name would be ambiguous.
void Health::describe(sc::Fields<Health>& f) {
    f.field("_healthPoint", &Health::_healthPoint)
        .field("_currentPoint", &Health::_currentPoint)
        .field("_DecreaseHelathPoints", &Health::_DecreaseHelathPoints)
        .method("DecreaseHealth", static_cast<void (Health::*)()>(&Health::DecreaseHealth))
        .method("DecreaseHealth", static_cast<void (Health::*)(float)>(&Health::DecreaseHealth))
        .method("increaseDefaulatHealth", &Health::increaseDefaulatHealth)
        .method("increaseHealth", &Health::increaseHealth)
        .method("getHealth", &Health::getHealth)
        .method("getTotalHealth", &Health::getTotalHealth)
        .method("ResetHealth", &Health::ResetHealth);
}

// With the default fields, one default loss takes 1 to -4.
void Health::DecreaseHealth(float m_healthToDecrease) {
    _currentPoint -= m_healthToDecrease;
    raiseDecreased();
}

// Raises the decrease event although the value may have risen, so subscribers can refresh.
void Health::ResetHealth() {
    _currentPoint = _healthPoint;
    raiseDecreased();
}

void Health::raiseDecreased() {
    if (HealthDecreasedEvent.hasSubscribers()) HealthDecreasedEvent.raise();
}
