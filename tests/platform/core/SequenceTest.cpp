/*
 * Checks when coroutine sequences owned by a component suspend, resume and end. startSequence()
 * runs the body at once up to its first real wait, and later run.frame() calls resume it. Waiter's
 * sequences write marks into the fixture's out list, so the tests compare progress after a known
 * number of frames of 0.1 seconds each.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

// out must be set before a sequence that writes marks is started, as the bodies use it unchecked.
class Waiter : public Component {
public:
    std::vector<std::string>* out = nullptr;
    Sequence scaled(float s) {
        out->push_back("start");
        co_await WaitSeconds{s};
        out->push_back("scaled");
    }
    Sequence real(float s) {
        out->push_back("start");
        co_await WaitRealSeconds{s};
        out->push_back("real");
    }
    Sequence frames() {
        out->push_back("f0");
        co_await WaitFrame{};
        out->push_back("f1");
        co_await WaitEndOfFrame{};
        out->push_back("eof");
    }
    Sequence hideSelf() {
        object().setActive(false);
        out->push_back("after hide");
        co_await WaitFrame{};
        out->push_back("never");
    }
    Sequence throwing() {
        co_await WaitFrame{};
        throw SceneError("boom");
    }
};

struct SequenceTest : ::testing::Test {
    Log log;
    // The fixed step makes waits countable: 0.25 seconds needs three frames, 0.15 needs two.
    sc::Run run{log, RunConfig{.headless = true, .frameDt = 0.1f}};
    std::vector<std::string> out;
    Waiter* w = nullptr;
    SequenceTest() {
        log.setConsole(false);
        log.setCapture(true);
        SceneObject& o = run.world().createObject("W");
        w = &o.addComponent<Waiter>();
        w->out = &out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) run.frame();
    }
};

TEST_F(SequenceTest, ScaledWaitStallsAtTimeScaleZeroRealWaitDoesNot) {
    run.setTimeScale(0);
    w->startSequence(w->scaled(0.25f));
    w->startSequence(w->real(0.25f));
    EXPECT_EQ(out, (std::vector<std::string>{"start", "start"}));
    frames(2);
    EXPECT_EQ(out.size(), 2u);
    frames(1); // real time 0.3 >= 0.25
    EXPECT_EQ(out.back(), "real");
    // Ten more frames at scale zero add no scaled time, so the scaled wait still has its full 0.25
    // seconds ahead.
    frames(10);
    EXPECT_EQ(out.size(), 3u);
    run.setTimeScale(1);
    frames(3);
    EXPECT_EQ(out.back(), "scaled");
}

TEST_F(SequenceTest, ZeroRealWaitDoesNotSuspendZeroScaledWaitDoes) {
    w->startSequence(w->real(0));
    EXPECT_EQ(out, (std::vector<std::string>{"start", "real"}));
    out.clear();
    w->startSequence(w->scaled(0));
    EXPECT_EQ(out, (std::vector<std::string>{"start"}));
    frames(1);
    EXPECT_EQ(out.back(), "scaled");
}

TEST_F(SequenceTest, FrameAndEndOfFrameWaits) {
    w->startSequence(w->frames());
    EXPECT_EQ(out, (std::vector<std::string>{"f0"}));
    run.frame();
    // One frame serves both waits: the body resumes, reaches the end-of-frame wait and is resumed
    // again before frame() returns.
    EXPECT_EQ(out, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST_F(SequenceTest, EndsWhenObjectLeavesHierarchyButNotWhenComponentDisabled) {
    w->startSequence(w->scaled(0.15f));
    w->setEnabled(false);
    frames(2);
    EXPECT_EQ(out.back(), "scaled");
    out.clear();
    w->setEnabled(true);
    w->startSequence(w->scaled(0.15f));
    w->object().setActive(false);
    // Showing the object again does not revive the sequence that ended when it was hidden.
    w->object().setActive(true);
    frames(5);
    EXPECT_EQ(out, (std::vector<std::string>{"start"}));
    EXPECT_EQ(run.world().sequences().count(), 0u);
}

TEST_F(SequenceTest, HidingItsOwnObjectRunsOnToTheNextWaitAndEndsThere) {
    w->startSequence(w->hideSelf());
    frames(3);
    // The running body is not cut off at setActive(false); it is dropped at its next wait, so
    // "never" is not written.
    EXPECT_EQ(out, (std::vector<std::string>{"after hide"}));
}

TEST_F(SequenceTest, DestroyedOwnerFreesItsSequences) {
    w->startSequence(w->scaled(10));
    run.world().destroy(w->object());
    // One frame is far short of the 10 second wait, so a count of zero can only come from the
    // destruction.
    run.frame();
    EXPECT_EQ(run.world().sequences().count(), 0u);
}

TEST_F(SequenceTest, ErrorInsideSequenceIsLoggedNotFatal) {
    w->startSequence(w->throwing());
    frames(2);
    auto errors = log.capturedTexts(LogLevel::Error);
    // The second frame adds no error, because the throw ended the sequence.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

} // namespace
