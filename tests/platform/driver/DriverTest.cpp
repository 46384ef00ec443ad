// Playing scripts against a run built in code: frames and keys, queries and the
// dump, calls and sets, widgets as a player, moves, failures, crash, the game's
// own quit and steps added from outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "Gauge.h"
#include "platform/core/ScriptedMoves.h"
#include "platform/core/World.h"
#include "platform/driver/Driver.h"
#include "platform/driver/DriverScript.h"
#include "platform/driver/ScriptError.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace sc;
using drivertest::Gauge;

namespace {

// Scenes made by code, in the order added (the index is the build number).
class CodeScenes : public SceneProvider {
public:
    using Builder = std::function<void(World&, std::vector<Ref<SceneObject>>&)>;
    // A scene's build number is its position in scenes_, so the order of the add calls matters:
    // "Yard" becomes 0 and "Dock" becomes 1.
    void add(std::string name, Builder b) { scenes_.emplace_back(std::move(name), std::move(b)); }
    std::vector<std::string> buildList() const override {
        std::vector<std::string> names;
        for (const auto& s : scenes_) names.push_back(s.first);
        return names;
    }
    // The first scene with a matching name is built, and an unknown name gives false with the
    // world left untouched. The builder creates the objects and fills the order list, and
    // finishBuild gets that list once all of them exist.
    bool buildScene(const std::string& name, World& world) override {
        for (const auto& [n, build] : scenes_)
            if (n == name) {
                std::vector<Ref<SceneObject>> order;
                build(world, order);
                world.finishBuild(order);
                return true;
            }
        return false;
    }

private:
    // This is a vector rather than a map because position carries meaning. A map would sort "Dock"
    // ahead of "Yard" and swap their build numbers.
    std::vector<std::pair<std::string, Builder>> scenes_;
};

// The cast is not checked at run time. It holds because the component is built from the type
// information of the same T, so T must be a registered component type.
template <class T> T& addTo(World& w, SceneObject& o) {
    return static_cast<T&>(w.buildComponent(o, typeInfoOf<T>()));
}

// Holds a complete run with two small scenes, plus counters that the widgets' callbacks write to.
// A test calls play() once and then looks at the exit code, the dump file, the captured log and
// the counters.
class DriverTest : public testing::Test {
protected:
    // The scene builders below are only stored here. They run later, when the scene is loaded, so
    // they see whatever the test body has set on the fixture before play().
    DriverTest() {
        log.setConsole(false);
        log.setCapture(true);
        run.setPreferences(PreferenceStore::openTemporary(log));
        auto scenes = std::make_unique<CodeScenes>();
        scenes->add("Yard", [this](World& w, std::vector<Ref<SceneObject>>& order) {
            SceneObject& pole = w.buildObject("Pole", {});
            // The flag is a child of the pole, so its local (0, 3, 0) becomes (10, 3, 0) in the
            // world. The query and move tests rely on these numbers.
            pole.setLocalPosition({10, 0, 0});
            // The value is copied when the scene is built, so a test must set quitAtFrame before
            // it calls play().
            addTo<Gauge>(w, pole).quitAtFrame = quitAtFrame;
            SceneObject& flag = w.buildObject("Flag", pole.ref());
            flag.setLocalPosition({0, 3, 0});
            SceneObject& gate = w.buildObject("Gate", {});
            addTo<Button>(w, gate).onClick.addListener([this] { ++clicks; });
            SceneObject& dial = w.buildObject("Dial", {});
            addTo<Slider>(w, dial).valueChanged().subscribe([this](float v) { slides.push_back(v); });
            SceneObject& sw = w.buildObject("Switch", {});
            addTo<Toggle>(w, sw).valueChanged().subscribe([this](bool on) { toggles.push_back(on); });
            // The list names child objects as well as roots, and it is what buildScene hands to
            // finishBuild.
            order = {pole.ref(), flag.ref(), gate.ref(), dial.ref(), sw.ref()};
        });
        // No object name is shared with "Yard", so finding "Crane" proves that the scene has
        // changed.
        scenes->add("Dock", [](World& w, std::vector<Ref<SceneObject>>& order) {
            order = {w.buildObject("Crane", {}).ref()};
        });
        run.setSceneProvider(std::move(scenes));
        // The process id and the test name keep tests that run side by side from writing to the
        // same file.
        dumpPath = std::filesystem::temp_directory_path() /
                   ("sc-driver-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
    }
    // Removing a path that does not exist is not an error, so tests that never write a dump need
    // no special case.
    ~DriverTest() override { std::filesystem::remove(dumpPath); }

    // Reads the text, requests scene 0, plays the script to its end and returns the driver's exit
    // code. The text is read first, so a bad script throws before the run is touched. A dumpPath
    // given in the options is replaced by the fixture's own, which dump() reads.
    int play(const std::string& text, DriverOptions options = {}) {
        script.emplace(DriverScript::fromText(text, "qa.json"));
        // The load completes in the first frame, not here. That is why scripts that need objects
        // begin with {"frames": 1}.
        run.loadScene(0);
        options.dumpPath = dumpPath.string();
        return Driver(run, *script, std::move(options)).play();
    }
    // Gives one string per line without the line break, and an empty list when the file cannot be
    // opened.
    std::vector<std::string> dump() const {
        std::ifstream in(dumpPath);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The "value" of each dump line, as text.
    std::vector<std::string> values() const {
        // The marker is 11 characters long, and one more is taken off for the closing brace. A
        // line ending in , "value": 2.5} has 15 characters from the marker on, and 15 - 12 leaves
        // the 3 of 2.5. A line without the marker, such as a state dump, is returned whole.
        std::vector<std::string> out;
        for (const auto& line : dump()) {
            auto at = line.find(", \"value\": ");
            out.push_back(at == std::string::npos ? line : line.substr(at + 11, line.size() - at - 12));
        }
        return out;
    }

    // Looks for a part of a line, while log.contains needs the whole text to be equal.
    bool logHas(std::string_view part) const {
        for (const auto& line : log.capturedTexts())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    Log log;
    // The log is declared first because the run is constructed with it, and members are destroyed
    // in reverse order, so the log outlives the run. The type is qualified because testing::Test
    // has a member named Run that would hide the class in here.
    sc::Run run{log};
    // Empty until play() fills it. The script is kept as a member, so it outlives the Driver that
    // plays it.
    std::optional<DriverScript> script;
    std::filesystem::path dumpPath;
    int quitAtFrame = 0;
    int clicks = 0;
    // Gets one entry per notification, so a repeated value that still notified subscribers would
    // show up as an extra entry.
    std::vector<float> slides;
    std::vector<bool> toggles;
};

TEST_F(DriverTest, KeyIsDownInTheNextFrameAndHeldForExactlyThatFrame) {
    ASSERT_EQ(play(R"({"steps": [{"frames": 1}, {"key": "escape"}, {"frames": 2}, {"key": "escape"},
                                 {"seconds": 0.02},
                                 {"query": {"target": "Pole", "component": "Gauge", "field": "keys"}}]})"),
              Driver::exitOk);
    // The first frame has no key, and each key step gives one D followed by a frame with nothing.
    // The state dump of the load test shows that three frames take 0.05 seconds, so 0.02 seconds
    // needs two frames, which gives the last D and dot. An H would mean that the key stayed held
    // for too long.
    EXPECT_EQ(values(), std::vector<std::string>{"\".D.D.\""});
}

TEST_F(DriverTest, QueriesReadObjectComponentPrivateAndClassWideFieldsIntoTheDump) {
    ASSERT_EQ(play(R"({"steps": [{"frames": 1},
        {"query": {"target": "Pole", "component": "Gauge", "field": "secret"}},
        {"query": {"target": "Pole/Flag", "field": "position"}},
        {"query": {"target": "Pole/Flag", "field": "localPosition"}},
        {"query": {"target": "Pole", "component": "Gauge", "field": "target"}},
        {"set": {"target": "Pole", "component": "Gauge", "field": "target", "value": {"ref": "Pole/Flag"}}},
        {"query": {"target": "Pole", "component": "Gauge", "field": "target"}},
        {"set": {"static": "Gauge.laps", "value": 3}},
        {"query": {"static": "Gauge.laps"}},
        {"query": {"static": "DriverTest.Gauge.laps"}},
        {"set": {"target": "Pole", "field": "tag", "value": "Player"}},
        {"query": {"target": "Pole", "field": "tag"}}]})"),
              Driver::exitOk);
    auto lines = dump();
    // There are eight query steps. The set steps change values but write no line.
    ASSERT_EQ(lines.size(), 8u);
    // The step number counts from 0 and includes the frames step, so the first query is step 1.
    // Its argument is written back without the spaces of the script.
    EXPECT_EQ(
        lines[0],
        R"({"step": 1, "query": {"target":"Pole","component":"Gauge","field":"secret"}, "value": 2.5})");
    // The world position adds the pole's x of 10 to the flag's local position. An empty reference
    // reads as null and a filled one as the object's path. The class-wide value reads as 3 under
    // both the short and the full type name.
    EXPECT_EQ(values(), (std::vector<std::string>{"2.5", "[10,3,0]", "[0,3,0]", "null", "\"Pole/Flag\"", "3",
                                                  "3", "\"Player\""}));
}

TEST_F(DriverTest, CallsPickTheOverloadByArgumentsAndResolveRefsByPath) {
    ASSERT_EQ(play(R"({"steps": [{"frames": 1},
        {"call": {"target": "Pole", "component": "Gauge", "method": "Hit"}},
        {"call": {"target": "Pole", "component": "Gauge", "method": "Hit", "args": [4]}},
        {"call": {"target": "Pole", "component": "Gauge", "method": "Label", "args": ["four"]}},
        {"call": {"target": "Pole", "component": "Gauge", "method": "Aim", "args": [{"ref": "Gate"}]}},
        {"query": {"target": "Pole", "component": "Gauge", "field": "hits"}},
        {"query": {"target": "Pole", "component": "Gauge", "field": "label"}},
        {"query": {"target": "Pole", "component": "Gauge", "field": "target"}}]})"),
              Driver::exitOk);
    // The call without arguments adds 1 and the call with 4 adds 4, so 5 shows that each reached
    // its own overload of Hit.
    EXPECT_EQ(values(), (std::vector<std::string>{"5", "\"four\"", "\"Gate\""}));
}

TEST_F(DriverTest, WidgetsActAsAPlayerWould) {
    ASSERT_EQ(play(R"({"steps": [{"frames": 1},
        {"click": "Gate"},
        {"set": {"target": "Gate", "component": "Button", "field": "interactable", "value": false}},
        {"click": "Gate"},
        {"slide": {"target": "Dial", "value": 0.5}},
        {"slide": {"target": "Dial", "value": 0.5}},
        {"toggle": {"target": "Switch", "on": false}},
        {"toggle": {"target": "Switch", "on": false}},
        {"activate": {"target": "Dial", "active": false}},
        {"slide": {"target": "Dial", "value": 0.9}},
        {"query": {"target": "Dial", "component": "Slider", "field": "value"}}]})"),
              Driver::exitOk);
    // The second click comes after interactable was turned off, so it reaches no listener. It is
    // logged and the script goes on, which is why the exit code is still exitOk.
    EXPECT_EQ(clicks, 1);
    // Sliding to the value already held notifies nobody, and the later 0.9 is refused because the
    // dial is inactive by then.
    EXPECT_EQ(slides, std::vector<float>{0.5f});
    EXPECT_EQ(toggles, std::vector<bool>{false});
    EXPECT_EQ(values(), std::vector<std::string>{"0.5"});
    EXPECT_TRUE(logHas("Driver: step 3: Gate Button is not interactable"));
    // An inactive object gives the same message as a widget whose interactable flag is off.
    EXPECT_TRUE(logHas("Driver: step 9: Dial Slider is not interactable"));
}

TEST_F(DriverTest, MoveSetsTheWorldPoseAndTellsSubscribers) {
    std::vector<std::string> moved;
    // The subscriber gets a reference that may no longer point at a live object, so it is tested
    // before its path is read.
    scriptedMoves(run).subscribe([&](Ref<SceneObject> o) { moved.push_back(o ? o->path() : "dead"); });
    ASSERT_EQ(play(R"({"steps": [{"frames": 1},
        {"move": {"target": "Pole/Flag", "position": [1, 2, 3]}},
        {"query": {"target": "Pole/Flag", "field": "position"}},
        {"query": {"target": "Pole/Flag", "field": "localPosition"}},
        {"move": {"target": "Pole", "rotation": [0, 90, 0]}},
        {"query": {"target": "Pole", "field": "rotation"}},
        {"set": {"target": "Pole", "field": "position", "value": [0, 0, 0]}}]})"),
              Driver::exitOk);
    // The pole stands at x = 10 without rotation when the flag moves, so world x = 1 becomes local
    // 1 - 10 = -9. The local position is queried before the pole is rotated, since a rotated
    // parent would give other numbers.
    EXPECT_EQ(values(), (std::vector<std::string>{"[1,2,3]", "[-9,2,3]", "[0,90,0]"}));
    // The last entry comes from the set step: writing "position" through set tells the subscribers
    // just as a move does.
    EXPECT_EQ(moved, (std::vector<std::string>{"Pole/Flag", "Pole", "Pole"}));
}

TEST_F(DriverTest, FailedStepLogsItsNumberStopsTheScriptAndQuitsNormally) {
    EXPECT_EQ(play(R"({"steps": [{"frames": 1}, {"state": "a"},
        {"query": {"target": "Pole/Nope", "field": "name"}}, {"state": "b"}]})"),
              Driver::exitScriptError);
    EXPECT_TRUE(log.contains(
        "qa.json: step 2 (\"query\"): no object at path \"Pole/Nope\" (active scene: \"Yard\")"));
    // The one line comes from state "a". The failed query writes nothing, and state "b" is never
    // reached.
    EXPECT_EQ(dump().size(), 1u);
    // A script error still takes the normal way out, unlike the crash step, which leaves the run
    // without a quit.
    EXPECT_TRUE(run.hasQuit());
}

TEST_F(DriverTest, LoadByNameOrBuildNumberCompletesAtTheNextFrame) {
    ASSERT_EQ(
        play(R"({"steps": [{"frames": 1}, {"load": "Dock"}, {"query": {"target": "Pole", "field": "name"}},
        {"frames": 1}, {"query": {"target": "Crane", "field": "name"}}, {"load": 0}, {"frames": 1},
        {"state": "back"}]})"),
        Driver::exitOk);
    // The pole is still found right after {"load": "Dock"}, because the old scene stays active
    // until the next frame. The state line is compared as exact text, so a change to the frame
    // length, the number format or the order of the keys shows up here.
    EXPECT_EQ(
        values(),
        (std::vector<std::string>{
            "\"Pole\"", "\"Crane\"",
            R"({"scene": "Yard", "timeScale": 1, "realTime": 0.05000000260770321, "frame": 3, "prefs": {}, "fog": false, "qualityLevel": 5})"}));
}

TEST_F(DriverTest, ScriptPrefsAreSavedBeforeTheFirstFrameAndCrashLeavesLaterSetsUnsaved) {
    bool crashed = false;
    int code = play(R"({"prefs": {"level": 2, "speed": 1.5, "who": "Ann"},
        "steps": [{"pref": {"coins": 10}}, {"state": "s"}, {"crash": true}, {"state": "never"}]})",
                    {.crash = [&] { crashed = true; }});
    // The callback stands in for the real crash and returns, which lets play() report exitCrash to
    // the test.
    EXPECT_EQ(code, Driver::exitCrash);
    EXPECT_TRUE(crashed);
    EXPECT_FALSE(run.hasQuit()); // nothing quit, nothing saved
    // The script's own prefs were saved before the first step, so the change still unsaved is
    // "coins", set by the pref step.
    EXPECT_TRUE(run.prefs().hasUnsavedChanges());
    EXPECT_EQ(run.prefs().getInt("level"), 2);
    EXPECT_FLOAT_EQ(run.prefs().getFloat("speed"), 1.5f);
    EXPECT_EQ(run.prefs().getString("who"), "Ann");
    // No frame has run, so the requested scene is not active yet: its name is empty and the frame
    // number is 0. The single line also shows that nothing after the crash step was played.
    EXPECT_EQ(
        values(),
        std::vector<std::string>{
            R"({"scene": "", "timeScale": 1, "realTime": 0, "frame": 0, "prefs": {"coins": 10, "level": 2, "speed": 1.5, "who": "Ann"}, "fog": false, "qualityLevel": 5})"});
}

TEST_F(DriverTest, TheGameQuittingEndsTheRunAfterThatFrame) {
    // Must come before play(), which builds the scene that copies this value into the gauge.
    quitAtFrame = 3;
    EXPECT_EQ(play(R"({"steps": [{"frames": 10}, {"state": "never"}]})"), Driver::exitOk);
    EXPECT_TRUE(run.hasQuit());
    // The gauge asks to quit during frame 3. That frame is finished, the other seven of the step
    // are dropped and the state step is not played. A quit by the game counts as success, hence
    // exitOk.
    EXPECT_EQ(run.time().frameCount, 3u);
    EXPECT_TRUE(dump().empty());
    EXPECT_TRUE(log.contains("qa.json: the game quit during step 0"));
}

// A step from outside the runtime, the way later libraries add theirs.
std::vector<bool> unsavedSeen;
// Constructing this object at namespace scope is what makes "probe" known, so no test has to
// register it. The check function runs while a script is read, the run function when the step is
// reached.
const StepRegistration probeStep{{
    .key = "probe",
    .check =
        [](const Value& arg) {
            return checkStepObject(arg, {{"frames", json_type::Integer}});
        },
    .run =
        [](StepContext& ctx) {
            // Taken before the step runs a frame, so it shows whether the prefs were already saved
            // when the first step began.
            unsavedSeen.push_back(ctx.run().prefs().hasUnsavedChanges());
            for (int64_t i = 0; i < ctx.member("frames").integer(); ++i) ctx.frame();
            // The text goes into the dump as it is, so the number appears as 4 and not as a quoted
            // string.
            ctx.dump(std::to_string(ctx.run().time().frameCount));
        },
}};

TEST_F(DriverTest, StepsAddedFromOutsideAreCheckedAndRun) {
    // The list lives outside the fixture, so entries would otherwise remain when the test is
    // repeated in one process.
    unsavedSeen.clear();
    ASSERT_EQ(play(R"({"prefs": {"a": 1}, "steps": [{"probe": {"frames": 4}}]})"), Driver::exitOk);
    EXPECT_EQ(dump(), std::vector<std::string>{R"({"step": 0, "probe": {"frames":4}, "value": 4})"});
    EXPECT_EQ(unsavedSeen, std::vector<bool>{false}); // the script's prefs were saved before it
    try {
        DriverScript::fromText(R"({"steps": [{"probe": {"frames": "x"}}]})", "qa.json");
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // No run is involved here: the error from the step's own check gets the file and step
        // prefix while the script is read.
        EXPECT_STREQ(e.what(),
                     "qa.json: step 0 (\"probe\"): \"frames\": expected an integer, got string \"x\"");
    }
}

} // namespace

namespace {

TEST_F(DriverTest, EveryComponentsEnabledFlagReadsAndWritesThroughQueryAndSet) {
    ASSERT_EQ(play(R"({"steps": [{"frames": 1},
        {"query": {"target": "Gate", "component": "Button", "field": "enabled"}},
        {"set": {"target": "Gate", "component": "Button", "field": "enabled", "value": false}},
        {"query": {"target": "Gate", "component": "Button", "field": "enabled"}},
        {"click": "Gate"}]})"),
              Driver::exitOk);
    EXPECT_EQ(values(), (std::vector<std::string>{"true", "false"}));
    // Clicking a button whose component is disabled calls no listener, and the script still ends
    // with exitOk.
    EXPECT_EQ(clicks, 0);
}

} // namespace
