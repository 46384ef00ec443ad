// Reading scripts: every kind of bad script fails before the run with a message
// naming the file and the place; a good one keeps its prefs typed and in order.
#include <gtest/gtest.h>

#include <variant>

#include "Gauge.h"
#include "platform/driver/DriverScript.h"
#include "platform/driver/ScriptError.h"

using namespace sc;

namespace {

// Only ScriptError is caught here, so an exception of another type escapes and fails the calling
// test. Text that reads without an error gives "(no error)", which lacks the "qa.json: " prefix,
// so a row that is wrongly accepted fails too.
std::string readError(const std::string& text) {
    try {
        DriverScript::fromText(text, "qa.json");
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no error)";
}

// Both members point at string literals, so copying a row copies two pointers and the text stays
// valid for the whole program.
struct BadScript {
    const char* text;
    const char* message; // a part of the error
};

// The fixture holds nothing itself. It exists to give TEST_P the row type that GetParam() returns.
class BadScripts : public testing::TestWithParam<BadScript> {};

TEST_P(BadScripts, FailWithFileAndPlace) {
    std::string error = readError(GetParam().text);
    // Matching a part lets a row leave out long tails, such as the full list of known steps or key
    // names.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // A reverse search that starts at position 0 can match nowhere but at the start, so this is a
    // "starts with" check.
    EXPECT_EQ(error.rfind("qa.json: ", 0), 0u) << error;
}

// Lines and columns count from 1 and steps from 0. In the first row the third line is two spaces,
// a brace, "frames" in columns 4 to 11 and a space, so the unexpected 2 stands in column 13. The
// second text has 11 characters, so its missing rest is reported at column 12. The pref 3000000000
// is a valid JSON integer but lies above the int limit of 2147483647. Rows that name Gauge rely on
// its registration being linked into the test program.
const BadScript badScripts[] = {
    // the file
    {"{\"steps\": [\n  {\"frames\": 1},\n  {\"frames\" 2}]}", "bad JSON at line 3, column 13"},
    {"{\"steps\": [", "bad JSON at line 1, column 12"},
    // a number past double's range stops the second parse with another exception
    {"{\"steps\": [1e999]}", "bad JSON at"},
    {"[1, 2]", "a script is an object"},
    {R"({"steps": [], "prefs": {}, "setup": 1})", "unknown key \"setup\""},
    {R"({"prefs": {}})", "missing key \"steps\""},
    {R"({"steps": {"frames": 1}})", "\"steps\": expected an array, got object"},
    // prefs
    {R"({"prefs": {"music": true}, "steps": []})",
     "prefs.music: expected a number or a string, got bool true"},
    {R"({"prefs": {"big": 3000000000}, "steps": []})", "prefs.big: integer out of range"},
    {R"({"prefs": [1], "steps": []})", "\"prefs\": expected an object"},
    // step form
    {R"({"steps": [{"frames": 1}, 3]})", "step 1: a step is an object with exactly one key, got number"},
    {R"({"steps": [{}]})", "step 0: a step is an object with exactly one key, got 0 key(s)"},
    {R"({"steps": [{"frames": 1}, {"fly": 2}]})", "step 1: unknown step \"fly\" (known: load, frames"},
    // each step's argument
    {R"({"steps": [{"frames": "ten"}]})",
     "step 0 (\"frames\"): expected a non-negative integer, got string \"ten\""},
    {R"({"steps": [{"frames": 1.5}]})", "step 0 (\"frames\"): expected a non-negative integer"},
    {R"({"steps": [{"frames": -1}]})", "step 0 (\"frames\"): expected a non-negative integer"},
    {R"({"steps": [{"seconds": -0.5}]})", "step 0 (\"seconds\"): expected a non-negative number of seconds"},
    {R"({"steps": [{"load": ""}]})", "step 0 (\"load\"): expected a non-empty string"},
    {R"({"steps": [{"load": true}]})", "step 0 (\"load\"): expected an integer or a string, got bool true"},
    {R"({"steps": [{"key": "enter"}]})", "step 0 (\"key\"): unknown key name \"enter\" (one of escape"},
    {R"({"steps": [{"quit": false}]})", "step 0 (\"quit\"): expected true"},
    {R"({"steps": [{"crash": 1}]})", "step 0 (\"crash\"): expected true"},
    {R"({"steps": [{"state": 3}]})", "step 0 (\"state\"): a state label: expected a string"},
    {R"({"steps": [{"click": ""}]})", "step 0 (\"click\"): expected a non-empty string"},
    {R"({"steps": [{"slide": {"target": "A"}}]})", "step 0 (\"slide\"): missing key \"value\""},
    {R"({"steps": [{"slide": {"target": "A", "value": "high"}}]})",
     "step 0 (\"slide\"): \"value\": expected a number, got string \"high\""},
    {R"({"steps": [{"toggle": {"target": "A", "on": true, "off": false}}]})",
     "step 0 (\"toggle\"): unknown key \"off\" (expected target, on)"},
    {R"({"steps": [{"activate": {"target": "", "active": true}}]})",
     "\"target\": expected a non-empty string"},
    {R"({"steps": [{"move": {"target": "A"}}]})", "a move names a \"position\", a \"rotation\" or both"},
    {R"({"steps": [{"move": {"target": "A", "position": [1, 2]}}]})", "\"position\": expected [x, y, z]"},
    {R"({"steps": [{"query": {"target": "A", "field": "speed"}}]})", "an object has no field \"speed\""},
    {R"({"steps": [{"query": {"target": "A", "component": "Nope", "field": "x"}}]})",
     "unknown component type \"Nope\""},
    {R"({"steps": [{"query": {"target": "A", "component": "Gauge", "field": "misses"}}]})",
     "Gauge has no field \"misses\""},
    {R"({"steps": [{"query": {"static": "laps"}}]})", "\"static\": expected \"Type.field\""},
    {R"({"steps": [{"query": {"static": "Gauge.rounds"}}]})", "Gauge has no class-wide value \"rounds\""},
    {R"({"steps": [{"query": {"static": "Gauge.laps", "target": "A"}}]})", "unknown key \"target\""},
    {R"({"steps": [{"set": {"target": "A", "field": "activeInHierarchy", "value": true}}]})",
     "\"activeInHierarchy\" cannot be set"},
    {R"({"steps": [{"set": {"target": "A", "component": "Gauge", "field": "hits"}}]})",
     "missing key \"value\""},
    {R"({"steps": [{"call": {"target": "A", "component": "Gauge", "method": "Miss"}}]})",
     "Gauge has no operation \"Miss\""},
    {R"({"steps": [{"call": {"target": "A", "component": "Gauge", "method": "Hit", "args": [1, 2]}}]})",
     "Gauge.Hit takes 0 or 1 argument(s), got 2"},
    {R"({"steps": [{"call": {"target": "A", "component": "Gauge", "method": "Hit", "args": ["x"]}}]})",
     "no form of Gauge.Hit takes (string)"},
    {R"({"steps": [{"call": {"target": "A", "component": "Gauge", "method": "Aim", "args": [3]}}]})",
     "no form of Gauge.Aim takes (number)"},
};

// Each row becomes a test of its own, numbered by its place in the table, so a new row at the end
// leaves the existing test names unchanged.
INSTANTIATE_TEST_SUITE_P(Table, BadScripts, testing::ValuesIn(badScripts));

// Reading this script also covers forms that must be accepted: a component named in full or by its
// short name, a call without "args", and null as the argument for the object reference of Aim.
TEST(DriverScript, KeepsPrefsTypedAndInOrderAndStepsWithTheirHandlers) {
    auto s = DriverScript::fromText(
        R"({"prefs": {"level": 3, "volume": 0.5, "whole": 2.0, "name": "Ann", "neg": -4},
            "steps": [{"frames": 2}, {"call": {"target": "A", "component": "DriverTest.Gauge", "method": "Hit"}},
                      {"call": {"target": "A", "component": "Gauge", "method": "Aim", "args": [null]}}]})",
        "qa.json");
    // The order expected is that of the script. Sorting by name would put "name" and "neg" ahead
    // of "volume" and break the indexes below.
    ASSERT_EQ(s.prefs().size(), 5u);
    EXPECT_EQ(s.prefs()[0].first, "level");
    // std::get throws when the variant holds another type, so each of these lines checks the
    // stored type as well as the value.
    EXPECT_EQ(std::get<int>(s.prefs()[0].second), 3);
    EXPECT_FLOAT_EQ(std::get<float>(s.prefs()[1].second), 0.5f);
    EXPECT_FLOAT_EQ(std::get<float>(s.prefs()[2].second), 2.0f); // written with a fraction: a float
    EXPECT_EQ(std::get<std::string>(s.prefs()[3].second), "Ann");
    EXPECT_EQ(std::get<int>(s.prefs()[4].second), -4);
    ASSERT_EQ(s.steps().size(), 3u);
    EXPECT_EQ(s.steps()[0].key, "frames");
    EXPECT_EQ(s.steps()[0].arg.integer(), 2);
    // The handler is found while the script is read, so a step can be run later without looking up
    // its key again.
    ASSERT_NE(s.steps()[1].handler, nullptr);
    // Messages about a step that fails during the run begin with this same text, so a change here
    // also changes what DriverTest expects in the log.
    EXPECT_EQ(s.stepPlace(1), "qa.json: step 1 (\"call\")");
}

TEST(DriverScript, MissingFileIsNamed) {
    try {
        DriverScript::fromFile("/nonexistent/qa.json");
        // FAIL records the failure and returns from the test, so a call that throws nothing cannot
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const ScriptError& e) {
        // The whole message is compared, including the system's own text for a missing file in the
        // parentheses.
        EXPECT_STREQ(e.what(), "/nonexistent/qa.json: cannot open the file (No such file or directory)");
    }
}

} // namespace
