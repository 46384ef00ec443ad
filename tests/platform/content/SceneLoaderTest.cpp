/*
 * Tests building worlds from scene files, first directly through SceneLoader::buildFile and then
 * through a run. The direct cases feed one faulty file each into a fresh world and check both the
 * single error and what was still built. The run-based tests install a loader on the run, ask for
 * a scene by name or build number and call frame, which is when the load takes place.
 * OrderRecorder traces and the run's scene events share one list there, so their order relative to
 * each other is checked as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ContentTypes.h"
#include "platform/content/ContentReport.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

const std::string clean = SC_TEST_CONTENT "/clean";
const std::string broken = SC_TEST_CONTENT "/broken";

struct SceneLoaderTest : ::testing::Test {
    Log log;
    SceneLoaderTest() {
        log.setConsole(false);
        log.setCapture(true);
    }
    std::vector<std::string> errors() const { return log.capturedTexts(LogLevel::Error); }
    // Returns null both when no object has the path and when the object lacks the component, so a
    // null alone does not tell which.
    static ContentProbe* probeAt(World& w, const char* path) {
        Ref<SceneObject> o = w.findByPath(path);
        return o ? o->getComponent<ContentProbe>() : nullptr;
    }
};

TEST_F(SceneLoaderTest, EachBadPieceIsOneErrorNamingFileAndPlaceAndTheRestLoads) {
    // One faulty scene file: its name, the texts its error must contain, and a check of the world
    // that was built in spite of the fault.
    struct Case {
        const char* scene;
        std::vector<const char*> inError; // every one appears in the single error line
        std::function<void(World&)> goodParts;
    } cases[] = {
        {"BadJson", {"BadJson.scene.json", "bad JSON"}, [](World& w) { EXPECT_EQ(w.objectCount(), 0u); }},
        {"UnknownType",
         {"UnknownType.scene.json", "object \"Keep\", components[0]",
          "unknown component type \"NoSuchType\""},
         [](World& w) {
             // An ASSERT in a lambda returns from the lambda alone: it protects the dereferences
             // below, and the loop then goes on to the next case.
             ASSERT_NE(probeAt(w, "Keep"), nullptr);
             EXPECT_EQ(probeAt(w, "Keep")->count, 2);
             // The unknown component at index 0 leaves no empty place behind; the probe after it
             // is the only one counted.
             EXPECT_EQ(w.findByPath("Keep")->componentCount(), 1u);
             EXPECT_TRUE(w.findByPath("Tail")->getComponent<OrderRecorder>()->created());
         }},
        {"UnknownField",
         {"UnknownField.scene.json", "object \"Keep\", components[0] (ContentProbe)",
          "unknown field \"colour\""},
         [](World& w) { EXPECT_EQ(probeAt(w, "Keep")->count, 3); }},
        {"WrongType",
         {"WrongType.scene.json", "object \"Keep\", components[0] (ContentProbe), field \"speed\"",
          "expected number, got string \"fast\""},
         [](World& w) {
             EXPECT_EQ(probeAt(w, "Keep")->count, 4);
             EXPECT_EQ(probeAt(w, "Keep")->speed, 2.5f); // left at its default
         }},
        {"UnresolvedRef",
         {"UnresolvedRef.scene.json", "object \"Keep\", components[0] (ContentProbe), field \"target\"",
          "unresolved ref \"nobody\""},
         [](World& w) {
             // A ref to an object later in the file resolves.
             ContentProbe* keep = probeAt(w, "Keep");
             // The ref that names nobody stays empty, while the other ref of the same component is
             // still resolved.
             EXPECT_FALSE(keep->target);
             ASSERT_TRUE(keep->partner);
             EXPECT_EQ(keep->partner->count, 9);
         }},
        {"DuplicateId",
         {"DuplicateId.scene.json", "object \"Twin\"", "duplicate id \"x\"", "object \"Keep\""},
         [](World& w) {
             // The second object with the id is still built; it only goes without the id.
             ASSERT_TRUE(w.findByPath("Twin"));
             EXPECT_EQ(probeAt(w, "User")->target, w.findByPath("Keep")); // the first keeps the id
         }},
        {"EscapingAsset",
         {"EscapingAsset.scene.json", "object \"Keep\", components[0] (ContentProbe), field \"icon\"",
          "\"../../etc/passwd\" must stay under content/"},
         [](World& w) {
             EXPECT_EQ(probeAt(w, "Keep")->count, 5);
             EXPECT_TRUE(probeAt(w, "Keep")->icon.empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        log.clearCapture();
        // A new run for each case gives an empty world, so nothing from the previous file can
        // satisfy these checks.
        sc::Run run{log};
        ContentReport report(log);
        // Builds straight into the world, so no build list and no frame are involved and the
        // result can be inspected at once.
        SceneLoader::buildFile(broken + "/scenes/" + c.scene + ".scene.json", run.world(), report);
        auto lines = errors();
        // Has to stop here on a mismatch, as the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        // The report's own count must agree with the log.
        EXPECT_EQ(report.errorCount(), 1u);
        for (const char* part : c.inError) EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
        c.goodParts(run.world());
    }
}

TEST_F(SceneLoaderTest, BuildListDropsEntriesThatLeaveTheFolderOrRepeat) {
    SceneLoader loader(ContentFolder(broken), log);
    auto list = loader.buildList();
    // The same nine scenes that the content check counts for this folder.
    EXPECT_EQ(list.size(), 9u);
    EXPECT_EQ(std::count(list.begin(), list.end(), "../Outside"), 0);
    // One error for the whole list: the refused name, reported with its index in the file.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("build.json: scenes[7]: scene name \"../Outside\" leaves the content folder"),
              std::string::npos)
        << errors()[0];
}

TEST_F(SceneLoaderTest, LoadByNameAndBuildNumberCompletesAtTheNextFrameWithTheSceneEvents) {
    sc::Run run{log};
    SceneLoader::install(run, ContentFolder(clean));
    // A reference to the run's own list, so the event entries below land between the components'
    // entries and clearing it empties what joined reads.
    auto& trace = run.statics<ContentTrace>().lines;
    run.sceneLoaded().subscribe([&](std::string name) { trace.push_back("loaded:" + name); });
    run.activeSceneChanged().subscribe(
        [&](std::string from, std::string to) { trace.push_back("changed:" + from + "->" + to); });

    run.loadScene("Menu");
    EXPECT_EQ(run.world().objectCount(), 0u); // not before the next frame
    // One call does it all: it builds the scene, raises loaded and then changed, and only after
    // that gives the components their first frame. The old name is empty because no scene was
    // active before.
    run.frame();
    EXPECT_EQ(run.activeSceneName(), "Menu");
    EXPECT_EQ(run.activeSceneBuildIndex(), 0);
    // Object by object in file order, parents before children; each component is
    // created then activated before the next one. Fields are set before "created"
    // (the notes). Hidden stays unbuilt, Off is created but never activated.
    EXPECT_EQ(run.statics<ContentTrace>().joined(),
              "r1:created r1:activated r2:created r2:activated k:created k:activated off:created "
              "s:created s:activated loaded:Menu changed:->Menu r1:first r2:first k:first s:first");

    trace.clear();
    // Build numbers count from 0, so 1 is Level, the entry after Menu.
    run.loadScene(1);
    run.frame();
    // The first root's whole tree is deactivated before any of it is destroyed, and its children
    // are destroyed before the root's own components. Only then comes the next root. Off has no
    // "deactivated" because it was never activated. Level is built after the last of Menu is gone.
    EXPECT_EQ(
        run.statics<ContentTrace>().joined(),
        "r1:deactivated r2:deactivated k:deactivated k:destroyed off:destroyed r1:destroyed r2:destroyed "
        "s:deactivated s:destroyed "
        "g:created g:activated loaded:Level changed:Menu->Level g:first");
    EXPECT_EQ(run.activeSceneName(), "Level");
}

TEST_F(SceneLoaderTest, ObjectKeysAndRefsOfEveryKindAreApplied) {
    sc::Run run{log};
    SceneLoader::install(run, ContentFolder(clean));
    run.loadScene("Menu");
    run.frame();
    EXPECT_TRUE(errors().empty()) << ::testing::PrintToString(errors());
    World& w = run.world();
    Ref<SceneObject> second = w.findByPath("Second");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->tag(), "Player");
    EXPECT_EQ(second->localPosition(), Vec3(1, 2, 3));
    // Compared with a tolerance because angles read back from a rotation carry rounding, unlike
    // the position and scale, which must match exactly.
    EXPECT_NEAR(second->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(second->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(w.findByPath("Root")->tag(), "Untagged");
    EXPECT_FALSE(w.findByPath("Root/Hidden")->activeSelf());
    // Off is switched off at its component, Hidden above at the object itself; the two flags are
    // separate.
    EXPECT_FALSE(w.findByPath("Root/Off")->getComponent<OrderRecorder>()->enabled());

    ContentProbe* s = probeAt(w, "Second");
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->speed, 1.5f);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->icon.path, "sprites/coin.png");
    EXPECT_EQ(s->target, w.findByPath("Root/Kid")); // a child, earlier in the file
    ContentProbe* kid = probeAt(w, "Root/Kid");
    // Compares pointers: the ref must lead to the very component on Second, which did not exist
    // yet when Kid was read.
    EXPECT_EQ(kid->partner.get(), s); // {"ref", "component"}, later in the file
}

TEST_F(SceneLoaderTest, AMissingSceneFileIsAClearErrorAndTheRunGoesOn) {
    sc::Run run{log};
    SceneLoader::install(run, ContentFolder(broken));
    run.loadScene("Missing");
    run.frame();
    auto lines = errors();
    // At least two, because the broken build list logs its complaint about "../Outside" ahead of
    // the missing file. That is why index 1 is read below.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Missing.scene.json: cannot open the file"), std::string::npos) << lines[1];
    run.loadScene("../Outside"); // never listed, so never read
    run.frame();
    EXPECT_TRUE(log.contains("Scene \"../Outside\" is not in the build list"));
    // A listed scene becomes the active one even though its file could not be opened, and the
    // refused request after it changes nothing.
    EXPECT_EQ(run.activeSceneName(), "Missing");
}

} // namespace
