/*
 * Counts a time limit down by each frame's delta and splits the rest into hours, minutes and
 * seconds. Both ResetTimer overloads switch it on, and running out switches it off.
 */
#include "play/rescue/Timer.h"

#include <cmath>

#include "platform/core/Run.h"

namespace Z {

void Timer::describe(sc::Fields<Timer>& f) {
    f.field("_TotalTime", &Timer::_TotalTime)
        .field("_TimeRemaining", &Timer::_TimeRemaining)
        .field("minutes", &Timer::minutes)
        .field("seconds", &Timer::seconds)
        .field("hours", &Timer::hours)
        .field("_timeEnabled", &Timer::_timeEnabled)
        .method("ResetTimer", static_cast<void (Timer::*)()>(&Timer::ResetTimer))
        .method("ResetTimer", static_cast<void (Timer::*)(float)>(&Timer::ResetTimer))
        .method("AddTime", &Timer::AddTime);
}

void Timer::ResetTimer() {
    _TimeRemaining = _TotalTime;
    _timeEnabled = true;
}

void Timer::ResetTimer(float _Timer) {
    _TotalTime = _TimeRemaining = _Timer;
    _timeEnabled = true;
}

void Timer::onFrame() {
    if (!_timeEnabled) return;
    _TimeRemaining -= run().time().deltaTime;
    if (_TimeRemaining <= 0) {
        _timeEnabled = false;
        // Clamping before the split makes the final frame write 0 to all three parts.
        _TimeRemaining = 0;
    }
    // Minutes and hours are fractional totals and only seconds wraps: 3700 s gives 61.67, 1.03 and
    // 40.
    minutes = _TimeRemaining / 60;
    hours = minutes / 60;
    seconds = std::fmod(_TimeRemaining, 60.0f);
}

} // namespace Z

template <> void sc::registerType<Z::Timer>() { sc::addType<Z::Timer>("Z.Timer"); }
