// Handles across runs and the storage behind them: the every-frame list's order and
// membership, root order through removals, transforms by slot.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/core/Assert.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

struct Other : Component {};
const Registration<Other> otherRegistration{"Test.Other"};

// Writes the scene's roots, as its destroyed callback sees them, into a list.
struct RootWatcher : Component {
    std::vector<std::string>* seen = nullptr;
    void onDestroy() override {
        std::string names;
        for (auto& r : world().sceneRoots()) names += (names.empty() ? "" : " ") + r->name();
        seen->push_back(object().name() + ": " + names);
    }
};
const Registration<RootWatcher> watcherRegistration{"Test.RootWatcher"};

// Reads its world's serial from its destructor, as a component freed with its run may.
struct WorldReader : Component {
    uint32_t* seen = nullptr;
    ~WorldReader() override {
        if (seen) *seen = world().serial();
    }
};
const Registration<WorldReader> readerRegistration{"Test.WorldReader"};

// Registered classes with every-frame hooks: the pass calls runs of neighbours of one
// such class through that class's own loop. Derived overrides its base's hook.
struct Looped : Recorder {};
const Registration<Looped> loopedRegistration{"Test.Looped"};
struct Base : Component {
    Trace* trace = nullptr;
    void onFrame() override { trace->add(object().name() + ":base"); }
};
const Registration<Base> baseRegistration{"Test.Base"};
struct Derived : Base {
    void onFrame() override { trace->add(object().name() + ":derived"); }
};
const Registration<Derived> derivedRegistration{"Test.Derived"};

struct HandleTest : ::testing::Test {
    Log log;
    sc::Run run{log};
    Trace trace;
    HandleTest() { log.setConsole(false); }
    Recorder& add(SceneObject& o) {
        Recorder& r = o.addComponent<Recorder>();
        r.trace = &trace;
        return r;
    }
    std::string rootNames() {
        std::string out;
        for (auto& r : run.world().sceneRoots()) out += (out.empty() ? "" : " ") + r->name();
        return out;
    }
};

TEST_F(HandleTest, AHandleFromAnotherRunReadsAsNoneThereAndRaisesASceneErrorNamingIt) {
    SceneObject& mine = run.world().createObject("Mine");
    Ref<SceneObject> object = mine.ref();
    Ref<Recorder> component(&mine.addComponent<Recorder>());
    {
        Log innerLog;
        innerLog.setConsole(false);
        sc::Run inner{innerLog};
        // The same slots, live in the inner run: the outer handles must not name them.
        SceneObject& theirs = inner.world().createObject("Theirs");
        theirs.addComponent<Recorder>();
        ASSERT_EQ(theirs.slotId().index, object.id().index);
        EXPECT_NE(theirs.slotId().world, object.id().world);
        EXPECT_FALSE(object);
        EXPECT_FALSE(component);
        EXPECT_EQ(inner.world().object(object.id()), nullptr);
        try {
            (void)object->name();
            FAIL() << "a foreign handle resolved";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find("belongs to another run"), std::string::npos) << e.what();
        }
    }
    // Back in its own run, it names its own object again.
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name(), "Mine");
    EXPECT_TRUE(component);
}

TEST_F(HandleTest, AComponentHandleOfTheWrongTypeIsCaughtInBuildsWithAssertions) {
#ifdef NDEBUG
    GTEST_SKIP() << "the type check is on only in builds with assertions";
#else
    SceneObject& o = run.world().createObject("O");
    Other& other = o.addComponent<Other>();
    const Ref<Recorder> wrong = Ref<Recorder>::fromId(other.slotId());
    setAssertHook([](const char*, int, const std::string& message) { throw std::logic_error(message); });
    try {
        (void)wrong.get();
        ADD_FAILURE() << "a handle of the wrong type resolved";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Other"), std::string::npos) << e.what();
    }
    setAssertHook(nullptr);
    EXPECT_FALSE(Ref<Component>(&other).as<Recorder>());
#endif
}

TEST_F(HandleTest, EveryFrameOrderStaysCreationOrderThroughDisableAndEnable) {
    Recorder* r[5];
    for (int i = 0; i < 5; ++i) r[i] = &add(run.world().createObject(std::string(1, char('A' + i))));
    run.frame();
    trace.clear();
    r[1]->setEnabled(false);
    r[3]->setEnabled(false);
    run.frame();
    r[3]->setEnabled(true);
    r[1]->setEnabled(true);
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame B:frame C:frame D:frame E:frame");
    // Hidden and shown again: the object's place in the order is kept.
    r[0]->object().setActive(false);
    run.frame();
    r[0]->object().setActive(true);
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame B:frame C:frame D:frame E:frame");
}

TEST_F(HandleTest, AComponentEnabledDuringThePassWaitsForTheNextFrame) {
    Recorder& a = add(run.world().createObject("A"));
    Recorder& b = add(run.world().createObject("B"));
    Recorder& c = add(run.world().createObject("C"));
    run.frame();
    c.setEnabled(false);
    run.frame();
    // A re-enables C (after it) and disables B (after it); B is skipped at once.
    a.onFrameHook = [&](Recorder&) {
        c.setEnabled(true);
        b.setEnabled(false);
    };
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame C:activated B:deactivated");
    a.onFrameHook = nullptr;
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame C:frame");
}

TEST_F(HandleTest, ClassesWithTheirOwnLoopsKeepCreationOrderSkipsAndErrors) {
    log.setCapture(true);
    ASSERT_NE(typeInfoOf<Looped>().frameBatch, nullptr);
    ASSERT_EQ(typeInfoOf<Recorder>().frameBatch, nullptr); // not registered: through the vtable
    auto looped = [&](const char* name) -> Looped& {
        Looped& l = run.world().createObject(name).addComponent<Looped>();
        l.trace = &trace;
        return l;
    };
    auto based = [&](const char* name, bool derived) {
        SceneObject& o = run.world().createObject(name);
        Base& b = derived ? o.addComponent<Derived>() : o.addComponent<Base>();
        b.trace = &trace;
    };
    Looped& a = looped("A");
    Looped& b = looped("B");
    add(run.world().createObject("C"));
    based("D", true);
    based("E", false);
    based("F", true);
    Looped& g = looped("G");
    run.frame();
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame B:frame C:frame D:derived E:base F:derived G:frame");
    // A disables B, its neighbour in the same loop, and throws: B is skipped at once, the
    // error is reported and the pass goes on.
    a.onFrameHook = [&](Recorder&) {
        b.setEnabled(false);
        throw std::runtime_error("boom");
    };
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame B:deactivated C:frame D:derived E:base F:derived G:frame");
    const auto errors = log.capturedTexts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Scene error in A (Looped, every frame): boom"), std::string::npos) << errors[0];
    // Back in its place; a component of another class ahead of G changes the runs.
    a.onFrameHook = nullptr;
    b.setEnabled(true);
    g.setEnabled(false);
    run.frame();
    g.setEnabled(true);
    trace.clear();
    run.frame();
    EXPECT_EQ(trace.joined(), "A:frame B:frame C:frame D:derived E:base F:derived G:frame");
}

TEST_F(HandleTest, RootsKeepTheirOrderThroughRemovalsAndUnload) {
    std::vector<Ref<SceneObject>> roots;
    for (int i = 0; i < 12; ++i) roots.push_back(run.world().createObject("R" + std::to_string(i)).ref());
    for (int i : {0, 2, 3, 7, 8, 9}) run.world().destroy(*roots[size_t(i)]);
    run.frame();
    EXPECT_EQ(rootNames(), "R1 R4 R5 R6 R10 R11");
    // Re-parented away and back: it goes to the end, the others keep their places.
    roots[4]->setParent(roots[1]);
    EXPECT_EQ(rootNames(), "R1 R5 R6 R10 R11");
    EXPECT_EQ(run.world().findByPath("R1/R4"), roots[4]);
    roots[4]->setParent({});
    run.world().markSurvivesSceneLoads(*roots[6]);
    EXPECT_EQ(rootNames(), "R1 R5 R10 R11 R4");
    EXPECT_EQ(run.world().findByPath("R11"), roots[11]);
    EXPECT_EQ(run.world().findByPath("R6"), roots[6]);

    // While the scene unloads, each destroyed callback sees the roots not yet gone, in order.
    std::vector<std::string> seen;
    for (int i : {5, 11}) roots[size_t(i)]->addComponent<RootWatcher>().seen = &seen;
    run.world().unloadScene();
    EXPECT_EQ(seen, (std::vector<std::string>{"R5: R5 R10 R11 R4", "R11: R11 R4"}));
    EXPECT_EQ(rootNames(), "");
    ASSERT_EQ(run.world().survivingRoots().size(), 1u);
    EXPECT_EQ(run.world().survivingRoots()[0], roots[6]);
}

TEST_F(HandleTest, AReusedSlotStartsFromTheDefaultTransform) {
    SceneObject& a = run.world().createObject("A");
    a.setLocalPosition({1, 2, 3});
    a.setLocalRotation(Quat::fromEuler({0, 90, 0}));
    a.setLocalScale({2, 2, 2});
    const uint32_t slot = a.slotId().index;
    run.world().destroy(a);
    run.frame();
    SceneObject& b = run.world().createObject("B");
    ASSERT_EQ(b.slotId().index, slot);
    EXPECT_EQ(b.localPosition().x, 0.0f);
    EXPECT_EQ(b.localRotation().w, 1.0f);
    EXPECT_EQ(b.localScale().y, 1.0f);
}

// Positions sit apart from rotations and scales, in chunks of the table: every object
// keeps its own pose whichever way it is written and read, across the chunks' edges.
TEST_F(HandleTest, EachObjectKeepsItsOwnPoseAcrossTheTablesChunks) {
    constexpr int n = 2100; // past two chunks' edges
    std::vector<SceneObject*> objects;
    std::vector<Other*> others;
    for (int i = 0; i < n; ++i) {
        SceneObject& o = run.world().createObject("O" + std::to_string(i));
        objects.push_back(&o);
        others.push_back(&o.addComponent<Other>());
    }
    for (int i = 0; i < n; ++i) {
        const float f = float(i);
        if (i % 2) {
            objects[size_t(i)]->setLocalPosition({f, -f, 1});
            objects[size_t(i)]->setLocalRotation({0, 0, f, 1});
            objects[size_t(i)]->setLocalScale({1, f, 2});
        } else {
            LocalTransform& t = others[size_t(i)]->localTransform();
            t.position = {f, -f, 1};
            t.rotation() = {0, 0, f, 1};
            t.scale() = {1, f, 2};
        }
    }
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const float f = float(i);
        const SceneObject& o = *objects[size_t(i)];
        const LocalTransform& t = others[size_t(i)]->localTransform();
        EXPECT_EQ(o.localPosition(), Vec3(f, -f, 1));
        EXPECT_EQ(o.localRotation().z, f);
        EXPECT_EQ(o.localScale(), Vec3(1, f, 2));
        EXPECT_EQ(t.position, o.localPosition());
        EXPECT_EQ(t.rotation().z, f);
        EXPECT_EQ(t.scale(), o.localScale());
        EXPECT_EQ(o.position(), Vec3(f, -f, 1)); // a root: its world pose is its local one
    }
}

TEST(ComponentStorage, AComponentFreedWithItsRunStillReachesItsWorld) {
    Log log;
    log.setConsole(false);
    uint32_t seen = 0, serial = 0;
    {
        sc::Run run{log};
        serial = run.world().serial();
        run.world().createObject("A").addComponent<WorldReader>().seen = &seen;
    }
    EXPECT_EQ(seen, serial);
}

} // namespace
