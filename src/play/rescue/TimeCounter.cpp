/*
 * Runs a minutes-and-seconds countdown as a chain: Wait pauses for a second and calls CountDown,
 * which starts the next Wait unless time is up. The text is written separately each frame from the
 * same two fields.
 */
#include "play/rescue/TimeCounter.h"

#include "platform/core/SceneObject.h"
#include "platform/log/NumberFormat.h"

template <> void sc::registerType<TimeCounter>() { sc::addType<TimeCounter>("TimeCounter"); }

void TimeCounter::describe(sc::Fields<TimeCounter>& f) {
    f.field("TimerText", &TimeCounter::TimerText)
        .field("Minutes", &TimeCounter::Minutes)
        .field("Seconds", &TimeCounter::Seconds)
        .field("GameFail", &TimeCounter::GameFail)
        .method("CountDown", &TimeCounter::CountDown)
        .method("MinusMinute", &TimeCounter::MinusMinute)
        .method("MinusSeconds", &TimeCounter::MinusSeconds)
        .method("StopTimer", &TimeCounter::StopTimer)
        .method("Wait", &TimeCounter::StartWait);
}

sc::Sequence TimeCounter::Wait() {
    co_await sc::WaitSeconds{1.0f};
    CountDown();
}

void TimeCounter::CountDown() {
    // Borrows a minute before the tick, so 1:00 becomes 0:60 here and 0:59 after the subtraction
    // below.
    if (Seconds <= 0) {
        Minutes -= 1;
        Seconds = 60;
    }
    if (Minutes >= 0) Seconds -= 1;
    if (Minutes <= 0 && Seconds <= 0) {
        GameFail->setActive(true);
        Minutes = Seconds = 0;
        // Leaving without StartWait is what ends the chain.
        return;
    }
    StartWait();
}

void TimeCounter::onFrame() {
    if (Seconds < 10) TimerText->text = sc::formatGeneral(Minutes) + ":0" + sc::formatGeneral(Seconds);
    if (Seconds > 9) TimerText->text = sc::formatGeneral(Minutes) + ":" + sc::formatGeneral(Seconds);
}
