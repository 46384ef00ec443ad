#pragma once
// TimeCounter: a stand-alone minutes-and-seconds countdown. From its first frame a
// timed sequence ticks once per second of scaled time (it stalls while the global
// time scale is 0); each tick is CountDown(). At zero it activates `GameFail`,
// sets both fields to 0 and ticks no more.
//
// Every frame `TimerText` shows "M:0S" when Seconds < 10, then "M:S" when
// Seconds > 9 (the later write wins), numbers in their shortest decimal form.
// StopTimer only zeroes the fields: the next tick borrows a minute (-1:60) and from
// then on no tick changes anything and GameFail never shows.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Text.h"

class TimeCounter : public sc::Component {
public:
    sc::Ref<sc::Text> TimerText;
    float Minutes = 0;
    float Seconds = 0;
    sc::Ref<sc::SceneObject> GameFail;

    void CountDown();
    void MinusMinute() { Minutes -= 1; }
    void MinusSeconds() { Seconds -= 1; }
    void StopTimer() { Minutes = Seconds = 0; }
    // One second of scaled time, then a tick.
    sc::Sequence Wait();

    void onFirstFrame() override { StartWait(); }
    void onFrame() override;

    static void describe(sc::Fields<TimeCounter>& f);

private:
    // Starts Wait as a sequence owned by this component (the bindable form of Wait).
    void StartWait() { startSequence(Wait()); }
};
