/*
 * Checks how a singleton service is found, created, shared and closed within one run. Instance has
 * three outcomes: it makes a new object, takes a component the scene already holds, or gives none
 * once the service is closed. The tests tell these apart by the exact captured log lines, the
 * number of objects in the world and the count of set-ups kept by a small test service. Closing
 * lasts as long as the run, so tests that need an open service again build another Run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/Singleton.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "testsupport/QuietRun.h"

namespace Z {

// A service whose set-up counts its runs and can run a hook inside it.
class TestService : public Singleton<TestService> {
public:
    int inits = 0;
    // Held in the current run's statics instead of a plain static, so a hook set for one run is
    // not seen by a service made in another.
    static std::function<void()>& duringInit() { return sc::Run::current().statics<std::function<void()>>(); }

protected:
    void Init() override {
        Singleton<TestService>::Init();
        ++inits;
        // The hook runs after the count but still inside the creation step, which is what lets a
        // test read the singleton halfway through its own set-up.
        if (duringInit()) duringInit()();
    }
};
// Registered under the full name that the expected object name and log lines carry.
static const sc::Registration<TestService> registration{"Z.TestService"};

} // namespace Z

namespace {

using Z::TestService;

// The tests compare whole lines, so the text must match exactly. The quoted part is the object's
// name followed by its type in brackets; the name itself ends before the bracket.
const char* const createdLine = "[Singleton] An instance of Z.TestService is needed in the scene, so "
                                "'(singleton) Z.TestService (SceneObject)' was created and marked to survive "
                                "scene loads.";
// Spelled as it is logged. Despite its wording it is not logged at warning level, which the
// closing test checks.
const char* const closedLine = "** WARNNING ** [Singleton] Instance 'Z.TestService' already destroyed on "
                               "application quit. Won't create again - returning null.";
const char* const duplicateLine =
    "[Singleton] Something went really wrong  - there should never be more than 1 "
    "singleton! Reopening the scene might fix it.";

struct SingletonTest : ::testing::Test, testsupport::QuietRun {
    // A T the scene itself holds: created (and Init run) when it is added.
    TestService& placeInScene(const std::string& name) {
        // Goes round Instance and Create, so the component exists and is set up but is not yet the
        // stored instance.
        return run.world().createObject(name).addComponent<TestService>();
    }
};

TEST_F(SingletonTest, FirstReadCreatesOneSurvivingObjectAndLaterReadsAreQuiet) {
    // True before anything was made: it tells that no instance is stored, not that one was
    // destroyed.
    EXPECT_TRUE(TestService::IsDestroyed());
    const size_t objectsBefore = run.world().objectCount();

    sc::Ref<TestService> first = TestService::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->object().name(), "(singleton) Z.TestService");
    EXPECT_TRUE(first->object().survivesSceneLoads());
    EXPECT_EQ(run.world().objectCount(), objectsBefore + 1);
    // The creation step runs inside addComponent, before the object is named.
    EXPECT_EQ(log.capturedTexts(),
              (std::vector<std::string>{"[Singleton] OnCreate Called of: New Object",
                                        "[Singleton] Init Called of: New Object", createdLine}));
    EXPECT_TRUE(TestService::HasInstance());

    // Cleared so that the empty capture below speaks for the second read alone.
    log.clearCapture();
    EXPECT_TRUE(TestService::Instance() == first);
    EXPECT_TRUE(log.capturedTexts().empty());
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(run.world().objectCount(), objectsBefore + 1);
}

TEST_F(SingletonTest, AnInstanceInTheSceneIsUsedNotStoredUntilTheFirstRead) {
    TestService& placed = placeInScene("Services");
    EXPECT_EQ(placed.inits, 1);
    EXPECT_TRUE(log.contains("[Singleton] OnCreate Called of: Services"));
    // Only Instance fills the stored instance.
    EXPECT_TRUE(TestService::IsDestroyed());
    EXPECT_FALSE(TestService::HasInstance());

    log.clearCapture();
    const size_t objectsBefore = run.world().objectCount();
    sc::Ref<TestService> got = TestService::Instance();
    EXPECT_EQ(got.get(), &placed);
    // A single line in the whole capture: taking an existing component runs neither the creation
    // step nor Init again.
    EXPECT_EQ(log.capturedTexts(),
              std::vector<std::string>{"[Singleton] Using instance already created: Services"});
    EXPECT_EQ(placed.inits, 1);
    EXPECT_EQ(run.world().objectCount(), objectsBefore);
    // Only finding the component does not mark its object to survive scene loads, unlike an object
    // the singleton makes for itself.
    EXPECT_FALSE(placed.object().survivesSceneLoads());
}

TEST_F(SingletonTest, TwoInstancesLogAnErrorAndTheFirstIsUsed) {
    TestService& a = placeInScene("A");
    placeInScene("B");
    const size_t objectsBefore = run.world().objectCount();
    log.clearCapture();

    sc::Ref<TestService> got = TestService::Instance();
    // A was added first, so it wins; swapping the two calls above would change the expected
    // instance.
    EXPECT_EQ(got.get(), &a);
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error), std::vector<std::string>{duplicateLine});
    // The error takes the place of the usual line about using an existing instance.
    EXPECT_FALSE(log.contains("[Singleton] Using instance already created: A"));
    EXPECT_EQ(run.world().objectCount(), objectsBefore);
}

// Destroying the stored instance, destroying a surplus copy and quitting all close T
// for the rest of the run, even with another T still in the scene.
TEST_F(SingletonTest, ClosedAfterDestroyOrQuitAndNeverCreatesAgain) {
    enum class Closer { DestroyStored, DestroySurplus, Quit };
    // Closing cannot be undone within a run, so each case gets its own run and log.
    for (Closer closer : {Closer::DestroyStored, Closer::DestroySurplus, Closer::Quit}) {
        SCOPED_TRACE(int(closer));
        sc::Log caseLog;
        caseLog.setConsole(false);
        caseLog.setCapture(true);
        sc::Run caseRun{caseLog};
        caseRun.setPreferences(sc::PreferenceStore::openTemporary(caseLog));

        // Read before the other component is added, so the stored instance is the one created here
        // and the other is the surplus. The other way round, Instance would take the one from the
        // scene.
        sc::Ref<TestService> stored = TestService::Instance();
        ASSERT_TRUE(stored);
        TestService& other = caseRun.world().createObject("Other").addComponent<TestService>();
        switch (closer) {
        case Closer::DestroyStored: caseRun.world().destroy(stored->object()); break;
        case Closer::DestroySurplus: caseRun.world().destroy(other.object()); break;
        case Closer::Quit: caseRun.quit(); break;
        }
        // The frame lets the destruction be carried out before the checks; quitting needs none.
        if (closer != Closer::Quit) caseRun.frame();

        EXPECT_TRUE(TestService::IsDestroyed());
        EXPECT_FALSE(TestService::HasInstance());
        const size_t objectsBefore = caseRun.world().objectCount();
        caseLog.clearCapture();
        EXPECT_FALSE(TestService::Instance());
        EXPECT_FALSE(TestService::Create());
        // One line from Instance and one from Create: both refuse in the same way.
        EXPECT_EQ(caseLog.count(closedLine), 2u);
        EXPECT_EQ(caseLog.capturedTexts(sc::LogLevel::Warning).size(), 0u) << "the line is information";
        EXPECT_EQ(caseRun.world().objectCount(), objectsBefore);
    }
}

TEST_F(SingletonTest, CreateLogsOnEveryCall) {
    sc::Ref<TestService> a = TestService::Create();
    sc::Ref<TestService> b = TestService::Create();
    EXPECT_TRUE(a && a == b);
    EXPECT_EQ(log.count("[Singleton] Create Called"), 2u);
    // Two calls are logged but only one creation, so the second Create hands back the first
    // instance.
    EXPECT_EQ(log.count(createdLine), 1u);
    EXPECT_EQ(a->inits, 1);
}

// Init runs inside the locked creation step; reading the same singleton from there
// must neither deadlock nor create a second instance.
TEST_F(SingletonTest, InitMayReadItsOwnInstance) {
    sc::Ref<TestService> seenInside;
    // Must be set before the first read, because Init runs only once for the instance.
    TestService::duringInit() = [&] { seenInside = TestService::Instance(); };
    sc::Ref<TestService> got = TestService::Instance();
    ASSERT_TRUE(got);
    // The inner read gets the very instance still being set up, so it has to be findable before
    // Init ends.
    EXPECT_TRUE(seenInside == got);
    EXPECT_EQ(run.world().findAll<TestService>().size(), 1u);
    EXPECT_EQ(got->inits, 1);
}

TEST_F(SingletonTest, EveryRunStartsEmpty) {
    sc::Ref<TestService> outer = TestService::Instance();
    // Closes the service in the outer run, so that the inner run can show the closed state is not
    // shared.
    run.world().destroy(outer->object());
    run.frame();
    ASSERT_TRUE(TestService::IsDestroyed());
    {
        sc::Log innerLog;
        innerLog.setConsole(false);
        sc::Run inner{innerLog};
        inner.setPreferences(sc::PreferenceStore::openTemporary(innerLog));
        EXPECT_TRUE(TestService::IsDestroyed());
        EXPECT_TRUE(TestService::Instance()) << "a new run is not closed";
    }
    // Back in the outer run, which still remembers the close although the inner run made an
    // instance in between.
    EXPECT_FALSE(TestService::Instance()) << "the first run stays closed";
}

// Callers use the result without testing it: after T is closed that is a scene error
// at the callback boundary, and the frame goes on.
TEST_F(SingletonTest, UsingNoneAfterCloseIsASceneErrorNotACrash) {
    struct Caller : sc::Component {
        int reached = 0;
        void onFrame() override {
            // Counted before the failing read, so the count proves that the callback was entered.
            ++reached;
            // Instance gives none here, so the arrow raises the error and the callback ends at
            // this line.
            TestService::Instance()->inits += 1;
        }
    };
    run.world().destroy(TestService::Instance()->object());
    run.frame();
    Caller& caller = run.world().createObject("Caller").addComponent<Caller>();
    log.clearCapture();
    run.frame();
    run.frame();
    // The component is still called on the second frame: an error in one frame does not switch it
    // off.
    EXPECT_EQ(caller.reached, 2);
    // One error per frame, each with its own closed line, since each frame asks for the instance
    // anew.
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error).size(), 2u);
    EXPECT_EQ(log.count(closedLine), 2u);
}

} // namespace
