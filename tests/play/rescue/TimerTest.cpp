/*
 * Steps the countdown components frame by frame and checks the numbers they hold and the text they
 * write. Timer keeps the remaining seconds, and TimeUI on the same object turns them into a text
 * and a fill share. TimeCounter works apart from them: it takes away one second per tick and turns
 * on a fail object at zero. Stopped time has to halt both countdowns.
 */
#include <gtest/gtest.h>

#include "RescueFixture.h"
#include "platform/ui/Text.h"
#include "play/rescue/TimeCounter.h"

namespace rescue::test {
namespace {

// Frames of a quarter second: exact in binary, so sums of them are too.
class TimerTest : public RescueFixture {
protected:
    TimerTest() : RescueFixture(sc::RunConfig{.frameDt = 0.25f}) {
        sc::SceneObject& clock = object("Clock");
        timer = &clock.addComponent<Z::Timer>();
        ui = &clock.addComponent<TimeUI>();
        ui->_FillTimeImage = &object("Fill").addComponent<sc::Image>();
        ui->_TimeText = &object("Text").addComponent<sc::Text>();
    }
    std::string text() const { return ui->_TimeText->text; }
    float fill() const { return ui->_FillTimeImage->fillAmount(); }

    Z::Timer* timer = nullptr;
    TimeUI* ui = nullptr;
};

struct TextCase {
    float remaining;
    const char* text;
};

TEST_F(TimerTest, TextShowsTotalMinutesAndHoursOnlyAboveOne) {
    // Seconds are cut to whole numbers and not padded, so 65.5 gives "1:5". Minutes show only
    // above 60 s, so exactly 60 gives "00:0", and the hours are not taken out of them: 3700 s is
    // 61 * 60 + 40, hence "1:61:40".
    const TextCase cases[] = {
        {90, "1:30"}, {65.5f, "1:5"}, {60, "00:0"}, {59.9f, "00:59"}, {3700, "1:61:40"}, {0.5f, "00:0"},
    };
    // Uses up the frame on which the timer arms itself from _TotalTime, before the rows arm it
    // with their own values.
    frames(1);
    for (const TextCase& c : cases) {
        // Armed a frame's worth above the value: the next frame counts down to it.
        timer->ResetTimer(c.remaining + 0.25f);
        frames(1);
        EXPECT_EQ(text(), c.text) << c.remaining << " s left";
    }
}

TEST_F(TimerTest, CountsDownFromTheLimitArmedAtTheFirstFrame) {
    timer->_TotalTime = 90;
    // The arming frame counts too: 118 * 0.25 = 29.5 s are gone, leaving 60.5 of 90.
    frames(118); // 29.5 s
    EXPECT_FLOAT_EQ(timer->_TimeRemaining, 60.5f);
    EXPECT_EQ(text(), "1:0");
    frames(2);
    EXPECT_FLOAT_EQ(fill(), 2.0f / 3.0f);
    EXPECT_EQ(text(), "00:0");
    EXPECT_TRUE(timer->_timeEnabled);
}

TEST_F(TimerTest, StopsAtExactlyZeroAndOnlyAResetRestartsIt) {
    // Less than one frame's 0.25 s, so the count would pass zero and has to be held there.
    timer->_TotalTime = 0.1f;
    frames(1);
    EXPECT_EQ(timer->_TimeRemaining, 0.0f);
    EXPECT_FALSE(timer->_timeEnabled);
    EXPECT_EQ(fill(), 0.0f);

    timer->ResetTimer(120);
    timer->AddTime(10);
    EXPECT_EQ(timer->_TotalTime, 120.0f) << "AddTime leaves the limit";
    frames(4);
    EXPECT_FLOAT_EQ(timer->_TimeRemaining, 129.0f);

    timer->object().setActive(false);
    timer->object().setActive(true);
    frames(4);
    EXPECT_FLOAT_EQ(timer->_TimeRemaining, 129.0f) << "deactivation stops it; activation does not restart";
    // Without an argument the timer starts again from _TotalTime, so one frame later it reads 120
    // - 0.25 = 119.75; the 10 s added earlier are gone.
    timer->ResetTimer();
    frames(1);
    EXPECT_FLOAT_EQ(timer->_TimeRemaining, 119.75f);
}

TEST_F(TimerTest, StandsWhileTimeIsStopped) {
    timer->_TotalTime = 90;
    frames(4);
    run.setTimeScale(0);
    frames(40);
    EXPECT_FLOAT_EQ(timer->_TimeRemaining, 89.0f);
}

class TimeCounterTest : public RescueFixture {
protected:
    TimeCounterTest() : RescueFixture(sc::RunConfig{.frameDt = 0.25f}) {}
    // A counter whose first frame starts its one-second cycle; two frames later the
    // text shows the start value, and every four frames (a second) one tick more.
    TimeCounter& counter(float minutes, float seconds) {
        sc::SceneObject& o = object("Countdown");
        TimeCounter& c = o.addComponent<TimeCounter>();
        c.TimerText = &o.addComponent<sc::Text>();
        c.GameFail = fail->ref();
        c.Minutes = minutes;
        c.Seconds = seconds;
        frames(2);
        return c;
    }
    // Looks the counter up in the world, so only one may exist at a time; a test with several rows
    // has to destroy each before making the next.
    std::string ticks(int n) {
        frames(4 * n);
        return run.world().findFirst<TimeCounter>()->TimerText->text;
    }
    sc::SceneObject* fail = &object("GameFail", nullptr, false);
};

struct CountCase {
    float minutes;
    float seconds;
    int ticksToFail;
    const char* start;
    const char* afterOneTick;
};

TEST_F(TimeCounterTest, ReachesGameFailAfterOneTickPerSecond) {
    const CountCase cases[] = {
        {1, 0, 60, "1:00", "0:59"}, {0, 5, 5, "0:05", "0:04"}, {2, 30, 150, "2:30", "2:29"}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start);
        TimeCounter& counter = this->counter(c.minutes, c.seconds);
        EXPECT_EQ(counter.TimerText->text, c.start);
        EXPECT_EQ(ticks(1), c.afterOneTick);
        // With the tick before and the one after, this adds up to ticksToFail: for 2:30, 1 + 148 +
        // 1 = 150.
        EXPECT_EQ(ticks(c.ticksToFail - 2), "0:01");
        EXPECT_FALSE(fail->activeSelf());
        EXPECT_EQ(ticks(1), "0:00");
        EXPECT_TRUE(fail->activeSelf());
        ticks(10);
        EXPECT_EQ(counter.Minutes, 0.0f) << "no tick after the fail";
        EXPECT_EQ(counter.Seconds, 0.0f);
        run.world().destroy(counter.object());
        fail->setActive(false);
    }
}

TEST_F(TimeCounterTest, StopTimerBorrowsAMinuteAndNeverFails) {
    TimeCounter& c = counter(3, 20);
    ticks(2);
    // The count stands at 3:18 here. One tick later the text is -1:60, and thirty more leave both
    // it and the inactive fail object as they are.
    c.StopTimer();
    EXPECT_EQ(ticks(1), "-1:60");
    EXPECT_EQ(ticks(30), "-1:60");
    EXPECT_FALSE(fail->activeSelf());
}

TEST_F(TimeCounterTest, StallsWhileTimeIsStopped) {
    counter(0, 30);
    EXPECT_EQ(ticks(2), "0:28");
    run.setTimeScale(0);
    EXPECT_EQ(ticks(10), "0:28");
    run.setTimeScale(1);
    // The ten stopped seconds are not made up afterwards: one tick takes 0:28 to 0:27.
    EXPECT_EQ(ticks(1), "0:27");
}

TEST_F(TimeCounterTest, WritesNumbersInTheirShortestFormAndTheLaterTextWins) {
    TimeCounter& c = counter(2, 9.5f);
    EXPECT_EQ(c.TimerText->text, "2:9.5") << "below 10 and above 9: the second write wins";
    // A changed field reaches the text within one frame, without waiting for a tick.
    c.Seconds = 9;
    frames(1);
    EXPECT_EQ(c.TimerText->text, "2:09");
    c.Seconds = 12;
    frames(1);
    EXPECT_EQ(c.TimerText->text, "2:12");
}

} // namespace
} // namespace rescue::test
