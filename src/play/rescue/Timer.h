#pragma once
// Z.Timer: a time limit counted down frame by frame in scaled time (it stands while
// the global time scale is 0), with the remaining time split for display:
// `minutes` and `hours` are the total remaining time in those units (with fraction),
// `seconds` the floating remainder within the minute.
//
// Moments: the first frame arms it with `_TotalTime`; every frame it counts while
// `_timeEnabled`; being deactivated stops the count, and only a ResetTimer call
// starts it again (activation alone does not). Reaching 0 raises nothing: whoever
// cares watches `_TimeRemaining` or the bar that shows it.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace Z {

class Timer : public sc::Component {
public:
    float _TotalTime = 0;     // seconds; the fill bar's denominator
    float _TimeRemaining = 0; // seconds, never below 0
    float minutes = 0;
    float seconds = 0;
    float hours = 0;
    bool _timeEnabled = true;

    void ResetTimer();
    void ResetTimer(float _Timer);
    // Adds to what is left; the limit and the running switch stay as they are.
    void AddTime(int Seconds) { _TimeRemaining += static_cast<float>(Seconds); }

    void onFirstFrame() override { _TimeRemaining = _TotalTime; }
    void onDeactivate() override { _timeEnabled = false; }
    void onFrame() override;

    static void describe(sc::Fields<Timer>& f);
};

} // namespace Z
