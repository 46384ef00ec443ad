/*
 * Checks the order and timing of the callbacks that objects and components get from a run, plus
 * lookups, dead references, scene errors and transforms. The tests build objects in the fixture's
 * world, attach Recorders through add(), drive run.frame() or run.quit(), and compare the joined
 * trace with one exact string. That string fixes both the order and the absence of extra
 * callbacks, so a change in pass order shows up here first. Hooks on a Recorder let a test
 * destroy, create or quit from inside a pass.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

// Builds a fresh world and an empty trace per test. log comes before run because run is
// constructed from it and must not outlive it. The log is captured instead of printed, so tests
// can read the errors back.
struct LifecycleTest : ::testing::Test {
    Log log;
    sc::Run run{log};
    Trace trace;
    LifecycleTest() {
        log.setConsole(false);
        log.setCapture(true);
    }
    // Attaches a Recorder that is already wired to the trace. On an active object the created and
    // activated entries are wiped, along with everything recorded before, so add all Recorders
    // before the part under test. On an inactive object nothing is cleared and both entries appear
    // later, at activation.
    Recorder& add(SceneObject& o, const std::string& label = {}) {
        // Set the trace before the component can be created: build inactive, then
        // restore the flag.
        bool was = o.activeSelf();
        Recorder* r = nullptr;
        if (was && o.activeInHierarchy()) {
            o.setActive(false);
            r = &o.addComponent<Recorder>();
            r->trace = &trace;
            r->label = label;
            // Both clears matter: this one drops what deactivating the object recorded from
            // Recorders already on it, the one after setActive(true) drops the new component's own
            // creation and activation.
            trace.clear();
            o.setActive(true);
            trace.clear();
            return *r;
        }
        r = &o.addComponent<Recorder>();
        r->trace = &trace;
        r->label = label;
        return *r;
    }
};

TEST_F(LifecycleTest, AddComponentOnActiveObjectCreatesAndActivatesAtOnce) {
    SceneObject& o = run.world().createObject("A");
    // A component whose trace is set by its own constructor path: use a hook type.
    struct Early : Recorder {
        Early() { trace = nullptr; }
    };
    Recorder& r = o.addComponent<Recorder>();
    EXPECT_TRUE(r.created());
    EXPECT_TRUE(r.isActiveAndEnabled());
    // This frame runs with no trace set, so the component's first-frame callback goes unrecorded;
    // only the second frame's entry is left to compare.
    run.frame();
    r.trace = &trace;
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame");
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivation) {
    SceneObject& o = run.world().createObject("A");
    o.setActive(false);
    Recorder& r = add(o);
    run.frame();
    EXPECT_FALSE(r.created());
    EXPECT_EQ(trace.joined(), "");
    o.setActive(true);
    EXPECT_EQ(trace.joined(), "A:created A:activated");
    run.frame();
    // The trace is not cleared between steps, so each expected string repeats the earlier entries
    // and then adds the new ones.
    EXPECT_EQ(trace.joined(), "A:created A:activated A:first A:frame");
}

TEST_F(LifecycleTest, SubtreeActivatesDepthFirstInChildOrder) {
    SceneObject& root = run.world().createObject("R");
    root.setActive(false);
    SceneObject& a = run.world().createObject("A", root.ref());
    SceneObject& a1 = run.world().createObject("A1", a.ref());
    SceneObject& b = run.world().createObject("B", root.ref());
    // With the root inactive none of these objects is active in the hierarchy, so add() takes its
    // deferred path and all four creations wait for root.setActive(true).
    add(root);
    add(a);
    add(a1);
    add(b);
    root.setActive(true);
    EXPECT_EQ(trace.joined(), "R:created R:activated A:created A:activated A1:created A1:activated B:created "
                              "B:activated");
    trace.clear();
    root.setActive(false);
    // Deactivation also goes parent first, in the same depth-first order as activation, not in
    // reverse.
    EXPECT_EQ(trace.joined(), "R:deactivated A:deactivated A1:deactivated B:deactivated");
    EXPECT_FALSE(a1.activeInHierarchy());
    // Hiding an ancestor leaves the object's own flag alone, which is why A1 comes back by itself
    // when the root does.
    EXPECT_TRUE(a1.activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeverStartsUntilEnabled) {
    SceneObject& o = run.world().createObject("A");
    o.setActive(false);
    Recorder& r = add(o);
    // Disabling has to come before the object is activated; otherwise the activated entry would
    // already be in the trace.
    r.setEnabled(false);
    o.setActive(true);
    run.frame();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:created");
    r.setEnabled(true);
    run.frame();
    EXPECT_EQ(trace.joined(), "A:created A:activated A:first A:frame");
    trace.clear();
    r.setEnabled(false);
    run.frame();
    EXPECT_EQ(trace.joined(), "A:deactivated");
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToFrameEnd) {
    SceneObject& a = run.world().createObject("A");
    SceneObject& b = run.world().createObject("B");
    Recorder& ra = add(a);
    add(b);
    run.frame();
    trace.clear();
    Ref<SceneObject> bref = b.ref();
    // The hook runs again in the last frame, when B is gone. It goes through the Ref, which then
    // reads as none, because the plain reference b no longer names a living object.
    ra.onFrameHook = [&](Recorder&) {
        if (SceneObject* t = bref.get()) run.world().destroy(*t);
    };
    run.frame();
    // B still gets its frame this frame, then is deactivated and destroyed.
    EXPECT_EQ(trace.joined(), "A:frame B:frame B:deactivated B:destroyed");
    EXPECT_FALSE(bref);
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame");
}

TEST_F(LifecycleTest, ComponentCreatedDuringFramePassStartsNextFrame) {
    SceneObject& a = run.world().createObject("A");
    Recorder& ra = add(a);
    run.frame();
    trace.clear();
    bool once = false;
    // The flag keeps the second frame from making another N. The Recorder is wired by hand while N
    // is inactive, because add() would clear the trace and lose the A:frame entry.
    ra.onFrameHook = [&](Recorder&) {
        if (once) return;
        once = true;
        SceneObject& n = run.world().createObject("N");
        n.setActive(false);
        Recorder& rn = n.addComponent<Recorder>();
        rn.trace = &trace;
        n.setActive(true);
    };
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame N:created N:activated");
    trace.clear();
    run.frame();
    // First-frame callbacks run in a pass before the every-frame pass. N was made after that pass
    // had ended, so its first comes one frame later, ahead of A:frame, and its own frame follows
    // A's.
    EXPECT_EQ(trace.joined(), "N:first A:frame N:frame");
}

TEST_F(LifecycleTest, FirstFramePassStartsComponentsActivatedDuringIt) {
    SceneObject& a = run.world().createObject("A");
    SceneObject& late = run.world().createObject("Late");
    late.setActive(false);
    Recorder& ra = add(a);
    add(late);
    Ref<SceneObject> lateRef = late.ref();
    // Late is activated while the first-frame pass is still running, so the same pass picks it up:
    // Late:first precedes A:frame, and Late gets its every-frame callback in this very frame.
    ra.onFirstFrameHook = [&](Recorder&) { lateRef->setActive(true); };
    run.frame();
    EXPECT_EQ(trace.joined(), "A:first Late:created Late:activated Late:first A:frame Late:frame");
}

TEST_F(LifecycleTest, QuitRunsQuitHooksThenDestroysEverything) {
    SceneObject& a = run.world().createObject("A");
    SceneObject& s = run.world().createObject("S");
    add(a);
    add(s);
    run.world().markSurvivesSceneLoads(s);
    run.frame();
    trace.clear();
    run.quit();
    // All quit hooks finish before the first object is deactivated, so a quit hook can still reach
    // other objects. Surviving scene loads does not spare S from quit.
    EXPECT_EQ(trace.joined(), "A:quit S:quit A:deactivated A:destroyed S:deactivated S:destroyed");
}

// Ending the run from an every-frame hook destroys everything while the pass is
// still walking its list: the rest of the list is skipped, nothing is freed under
// the pass, and the next frames do nothing.
TEST_F(LifecycleTest, QuitFromAnEveryFrameHookEndsThePassCleanly) {
    SceneObject& a = run.world().createObject("A");
    Recorder& ra = add(a);
    add(run.world().createObject("B"));
    run.frame();
    trace.clear();
    ra.onFrameHook = [&](Recorder&) { run.quit(); };
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame A:quit B:quit A:deactivated A:destroyed B:deactivated B:destroyed");
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "");
    EXPECT_EQ(run.world().objectCount(), 0u);
}

// A component destroyed this frame keeps its slot until it is freed at the end of
// the flush: one made meanwhile (here by another destroyed hook) takes a new slot,
// and the destroyed one still reads its own owner, type and creation order.
TEST_F(LifecycleTest, DestroyedComponentKeepsItsSlotUntilItIsFreed) {
    SceneObject& a = run.world().createObject("A");
    SceneObject& b = run.world().createObject("B");
    Recorder& ra = add(a);
    Recorder& rb = add(b);
    run.frame();
    // The id and order are copied out now because ra can't be read once it has been freed, while
    // id is needed after the frame.
    const Handle<World> id = ra.slotId();
    const uint64_t order = ra.creationOrder();
    Recorder* made = nullptr;
    bool checked = false;
    // ra is destroyed before rb, so when this hook runs ra has had its own callback but is not yet
    // freed. That gap is the only moment these checks can be made.
    rb.onDestroyHook = [&](Recorder&) {
        made = &run.world().createObject("N").addComponent<Recorder>();
        EXPECT_NE(made->slotId().index, id.index);
        EXPECT_EQ(ra.slotId(), id);
        EXPECT_EQ(ra.objectRef(), a.ref());
        EXPECT_EQ(ra.creationOrder(), order);
        EXPECT_EQ(ra.type().name, "Recorder");
        // The link to the owner is already cut for object(), which throws, while objectRef() still
        // gives the owner's id.
        EXPECT_THROW(ra.object(), SceneError);
        checked = true;
    };
    run.world().destroy(ra);
    run.world().destroy(rb);
    run.frame();
    // Without this flag the test would pass even if the hook, and all checks in it, never ran.
    EXPECT_TRUE(checked);
    EXPECT_FALSE(Ref<Recorder>::fromId(id));
    // Once freed, both slots are taken again (the last freed first), under new generations.
    run.world().createObject("M").addComponent<Recorder>();
    // ra was freed first and rb after it, so M's component takes rb's slot and M2's takes ra's:
    // same index as id, different generation.
    Recorder& again = run.world().createObject("M2").addComponent<Recorder>();
    EXPECT_EQ(again.slotId().index, id.index);
    EXPECT_NE(again.slotId(), id);
}

TEST_F(LifecycleTest, DeadRefIsASceneErrorCaughtAtTheCallbackBoundary) {
    SceneObject& a = run.world().createObject("A");
    SceneObject& gone = run.world().createObject("Gone");
    Ref<SceneObject> dead = gone.ref();
    run.world().destroy(gone);
    run.frame();
    Recorder& ra = add(a);
    ra.onFrameHook = [&](Recorder&) { dead->setActive(false); };
    run.frame();
    run.frame();
    auto errors = log.capturedTexts(LogLevel::Error);
    // One error per frame: the throw ends that callback only, and the component is called again in
    // the next frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Scene error in A (Recorder, every frame)"), std::string::npos) << errors[0];
    // Outside a callback nothing catches the error, so it reaches the caller directly; A has no
    // children, so index 3 is out of range.
    EXPECT_THROW(a.child(3), SceneError);
}

// What content must provide: a component on an object, an entry of a list. A missing
// one is a scene error naming what is missing, logged at the callback boundary.
TEST_F(LifecycleTest, MissingRequiredContentIsASceneErrorNamingIt) {
    SceneObject& a = run.world().createObject("A");
    SceneObject& child = run.world().createObject("Child", a.ref());
    Recorder& ra = add(a);
    EXPECT_EQ(&a.require<Recorder>(), &ra);
    const std::vector<int> speeds{3, 4};
    EXPECT_EQ(elementAt(speeds, 1, "speeds"), 4);

    // Each hook throws once in its own frame, so errors[0] to errors[2] follow the order of the
    // frames. The two valid indexes of speeds are 0 and 1, so 2 is the first one past the end.
    ra.onFrameHook = [&](Recorder&) { child.require<Recorder>(); };
    run.frame();
    ra.onFrameHook = [&](Recorder&) { elementAt(speeds, 2, "speeds"); };
    run.frame();
    ra.onFrameHook = [&](Recorder&) { elementAt(speeds, -1, "speeds"); };
    run.frame();
    const auto errors = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Scene error in A (Recorder, every frame)"), std::string::npos) << errors[0];
    // The message gives the path of the object that lacks the component, while its heading names
    // A, whose callback was running.
    EXPECT_NE(errors[0].find("A/Child has no Recorder"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("index 2 outside speeds (2 entries)"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("index -1 outside speeds (2 entries)"), std::string::npos) << errors[2];
}

TEST_F(LifecycleTest, SubtreeSearchCountsInactiveOnlyWhenAsked) {
    SceneObject& root = run.world().createObject("R");
    SceneObject& hidden = run.world().createObject("H", root.ref());
    hidden.setActive(false);
    hidden.addComponent<Recorder>();
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(run.world().findFirst<Recorder>(), nullptr); // searches see active objects only
    hidden.setActive(true);
    EXPECT_NE(run.world().findFirst<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, HandleOfDestroyedComponentReadsAsNoneEvenWhenSlotIsReused) {
    SceneObject& a = run.world().createObject("A");
    Ref<Recorder> r(&a.addComponent<Recorder>());
    run.world().destroy(a);
    run.frame();
    EXPECT_FALSE(r);
    SceneObject& b = run.world().createObject("B");
    Ref<Recorder> r2(&b.addComponent<Recorder>());
    // The equal index proves that the slot really was reused; only the generation then keeps r
    // from resolving to B's component.
    EXPECT_EQ(r.id().index, r2.id().index);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r2);
}

TEST_F(LifecycleTest, WorldTransformFollowsParents) {
    SceneObject& p = run.world().createObject("P");
    SceneObject& c = run.world().createObject("C", p.ref());
    p.setLocalPosition({10, 0, 0});
    p.setLocalRotation(Quat::fromEuler({0, 90, 0}));
    c.setLocalPosition({0, 0, 1});
    // The parent's turn of 90 degrees about y carries the child's local (0, 0, 1) onto +x, and
    // adding the parent's (10, 0, 0) gives (11, 0, 0).
    Vec3 w = c.position();
    EXPECT_NEAR(w.x, 11, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // setPosition takes world coordinates, so the local position is worked out again under the
    // parent, here (0, 0, -10). The rotation stays the parent's 90 degrees.
    c.setPosition({0, 0, 0});
    EXPECT_NEAR(c.position().x, 0, 1e-4);
    EXPECT_NEAR(c.rotation().euler().y, 90, 1e-3);
}

} // namespace

namespace {
struct SearchedBase : sc::Component {};
struct SearchedLeft : SearchedBase {};
struct SearchedRight : SearchedBase {};
} // namespace

// A search by a base class finds every class derived from it, and a search by one of
// them only its own, in creation order and on active objects, whichever search came first.
TEST_F(LifecycleTest, SearchesByBaseAndByDerivedClassFindTheirOwn) {
    World& w = run.world();
    SearchedLeft& left = w.createObject("A").addComponent<SearchedLeft>();
    SearchedRight& right = w.createObject("B").addComponent<SearchedRight>();
    SceneObject& hidden = w.createObject("C");
    // This component is added while its object is active and hidden afterwards, so the searches
    // must leave out one that has already been created.
    hidden.addComponent<SearchedLeft>();
    hidden.setActive(false);
    // The second round repeats the searches after each class has been asked for once, so a result
    // that depended on an earlier search would differ.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(w.findAll<SearchedRight>(), std::vector<SearchedRight*>{&right});
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(w.findAll<SearchedBase>(), (std::vector<SearchedBase*>{&left, &right}));
        EXPECT_EQ(w.findAll<SearchedLeft>(), std::vector<SearchedLeft*>{&left});
    }
    hidden.setActive(true);
    EXPECT_EQ(w.findAll<SearchedLeft>().size(), 2u);
}
