/*
 * Checks how a HandlerList is decoded from JSON, called and written back. The tests build entries
 * as text with entry(), decode them through the fixture, which finds objects by name, and then
 * fire the list directly or by way of a button, slider or toggle. A Receiver on object R records
 * what reaches it, so the order and the chosen overload show in its calls. Bad entries come back
 * as an error text from decode, while failures at call time go to the log and the remaining calls
 * still run.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

using namespace sc;

// Set is bound three times because its overloads share one name in the JSON; the casts are needed
// since &Receiver::Set alone does not say which overload is meant.
void Receiver::describe(Fields<Receiver>& f) {
    f.method("Ping", &Receiver::Ping)
        .method("Set", static_cast<void (Receiver::*)(int)>(&Receiver::Set))
        .method("Set", static_cast<void (Receiver::*)(std::string)>(&Receiver::Set))
        .method("Set", static_cast<void (Receiver::*)(bool)>(&Receiver::Set))
        .method("Pair", &Receiver::Pair)
        .method("Volume", &Receiver::Volume)
        .method("Flag", &Receiver::Flag)
        .method("Use", &Receiver::Use)
        .method("Precise", &Receiver::Precise);
}
// This static object registers the type before the tests run. Entries find it by the last part of
// the name, as Receiver.
static const Registration<Receiver> registration{"Test.Receiver"};

namespace {

// args is pasted in as raw JSON, so it must be a whole array: "[5]" gives "args": [5]. A null args
// leaves the key out, which matters to value lists, where a missing args can mean that the new
// value is passed.
std::string entry(const char* method, const char* args = nullptr, const char* target = "R",
                  const char* component = "Receiver") {
    std::string s = std::string("{\"target\": \"") + target + "\", \"component\": \"" + component +
                    "\", \"method\": \"" + method + "\"";
    if (args) s += std::string(", \"args\": ") + args;
    return s + "}";
}

// R is made anew for each test, so entries can name it by default. The world owns r, which must
// not be used once its object is destroyed.
struct HandlerListTest : UiFixture {
    Receiver* r = nullptr;
    HandlerListTest() { r = &object("R").addComponent<Receiver>(); }
};

TEST_F(HandlerListTest, OverloadsAreChosenByArityThenByKindOfEachValue) {
    HandlerList list;
    // S must exist before the decode, because a ref that names no known object is an error there.
    object("S").addComponent<Slider>();
    std::string json = "[" + entry("Set", "[5]") + "," + entry("Set", "[\"a\"]") + "," +
                       entry("Set", "[true]") + "," + entry("Pair", "[2, \"x\"]") + "," + entry("Ping") +
                       "," + entry("Use", "[{\"ref\": \"S\", \"component\": \"Slider\"}]") + "," +
                       entry("Use", "[null]") + "]";
    ASSERT_EQ(decode(list, json), "");
    EXPECT_EQ(list.size(), 7u);
    list.invoke();
    EXPECT_EQ(r->calls, (std::vector<std::string>{"int 5", "string a", "bool true", "Pair 2 x", "Ping",
                                                  "Use S", "Use none"}));
    EXPECT_EQ(list.describe()[0], "R Receiver.Set(5)");
}

TEST_F(HandlerListTest, BadEntriesAreClearErrorsAndLeaveTheListAsItWas) {
    object("Empty");
    HandlerList list;
    ASSERT_EQ(decode(list, "[" + entry("Ping") + "]"), "");
    // Set with [1.5] gets past the choice of overload, since a number fits the int form by kind,
    // and fails when the value is converted; [[1]] already fails at the choice.
    struct Case {
        std::string json;
        const char* error;
    } cases[] = {
        {entry("Nope"), "Receiver has no method \"Nope\""},
        {entry("Ping", "[1]"), "Receiver.Ping takes 0 argument(s), got 1"},
        {entry("Set", "[1, 2]"), "Receiver.Set takes 1 argument(s), got 2"},
        {entry("Pair", "[\"x\", 2]"), "no form of Receiver.Pair takes (string, number)"},
        {entry("Set", "[[1]]"), "no form of Receiver.Set takes (array)"},
        {entry("Set", "[1.5]"), "Receiver.Set: argument 1: expected an int"},
        {entry("Use", "[{\"ref\": \"gone\"}]"), "unresolved ref \"gone\""},
        {entry("Ping", nullptr, "gone"), "unresolved target \"gone\""},
        {entry("Ping", nullptr, "R", "Nothing"), "unknown component type \"Nothing\""},
        {entry("Ping", nullptr, "Empty"), "object \"Empty\" has no Receiver"},
        {"{\"target\": \"R\", \"component\": \"Receiver\", \"method\": \"Ping\", \"when\": 1}",
         "unknown key \"when\""},
        {"{\"target\": \"R\", \"component\": \"Receiver\", \"method\": \"Ping\", \"dynamic\": true}",
         "this list passes no value"},
        {"{\"target\": \"R\", \"component\": \"Receiver\", \"args\": []}",
         "\"method\" must be a method name"},
        {"\"Ping\"", "expected {\"target\""},
    };
    for (const auto& c : cases) {
        // The bad entry comes second, after a good one, so the error has to name index 1.
        std::string err = decode(list, "[" + entry("Ping") + "," + c.json + "]");
        EXPECT_NE(err.find("handler [1]: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " -> " << err;
    }
    EXPECT_NE(decode(list, "{}").find("expected a list of handler entries"), std::string::npos);
    // One Ping in the end: the failed decodes neither added calls to the list nor emptied it.
    list.invoke();
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(HandlerListTest, DeadTargetIsLoggedAndTheOtherCallsRunInOrder) {
    Receiver& other = object("Other").addComponent<Receiver>();
    Button& b = object("B").addComponent<Button>();
    ASSERT_EQ(decode(b.onClick, "[" + entry("Set", "[1]") + "," + entry("Ping", nullptr, "Other") + "," +
                                    entry("Set", "[3]") + "]"),
              "");
    std::vector<std::string> order;
    // The listener notes how many calls R has had when it runs; 2 shows that listeners come after
    // the decoded entries.
    b.onClick.addListener([&] { order.push_back("listener after " + std::to_string(r->calls.size())); });
    world().destroy(other.object());
    run.frame();
    EXPECT_TRUE(b.press());
    EXPECT_EQ(r->calls, (std::vector<std::string>{"int 1", "int 3"}));
    EXPECT_EQ(order, (std::vector<std::string>{"listener after 2"}));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "Scene error in B (Button, onClick): Other Receiver.Ping(): the target of Ping was "
              "destroyed");
    // A destroyed target is written as null, and an entry decoded without args gets an empty
    // array.
    EXPECT_EQ(b.onClick.toJson(),
              "[{\"target\":\"R\",\"component\":\"Receiver\",\"method\":\"Set\",\"args\":[1]},"
              "{\"target\":null,\"component\":\"Receiver\",\"method\":\"Ping\",\"args\":[]},"
              "{\"target\":\"R\",\"component\":\"Receiver\",\"method\":\"Set\",\"args\":[3]}]");
}

TEST_F(HandlerListTest, ValueListsPassTheNewValueToDynamicEntries) {
    Slider& s = object("S").addComponent<Slider>();
    // Volume without args takes the new value, as its one float parameter fits it, while Volume
    // with [0.25] keeps that fixed argument and Ping takes none.
    ASSERT_EQ(
        decode(s.onValueChanged, "[" + entry("Volume") + "," +
                                     "{\"target\": \"R\", \"component\": \"Receiver\", \"method\": \"Set\", "
                                     "\"dynamic\": true}," +
                                     entry("Volume", "[0.25]") + "," + entry("Ping") + "]"),
        "");
    s.setValue(0.5f);
    // The dynamic Set takes its int form (a number): 0.5 is refused at the call,
    // logged, and the calls after it run.
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Volume 0.5", "Volume 0.25", "Ping"}));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(
        errors()[0].find("S (Slider, onValueChanged): R Receiver.Set(<value>): argument 1: expected an int"),
        std::string::npos)
        << errors()[0];
    r->calls.clear();
    s.setValue(1);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Volume 1", "int 1", "Volume 0.25", "Ping"}));
    EXPECT_EQ(s.onValueChanged.toJson(),
              "[{\"target\":\"R\",\"component\":\"Receiver\",\"method\":\"Volume\",\"dynamic\":true},"
              "{\"target\":\"R\",\"component\":\"Receiver\",\"method\":\"Set\",\"dynamic\":true},"
              "{\"target\":\"R\",\"component\":\"Receiver\",\"method\":\"Volume\",\"args\":[0.25]},"
              "{\"target\":\"R\",\"component\":\"Receiver\",\"method\":\"Ping\",\"args\":[]}]");

    Toggle& t = object("T").addComponent<Toggle>();
    // The toggle passes a bool, so the same Set without args now binds to the bool overload.
    ASSERT_EQ(decode(t.onValueChanged, "[" + entry("Flag") + "," + entry("Set") + "]"), "");
    EXPECT_NE(decode(t.onValueChanged,
                     "[{\"target\": \"R\", \"component\": \"Receiver\", \"method\": \"Volume\", "
                     "\"dynamic\": true}]")
                  .find("Receiver.Volume has no one-argument form taking a bool"),
              std::string::npos);
    // The refused decode above left the earlier two entries in place, as the calls show.
    r->calls.clear();
    t.setIsOn(false);
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Flag false", "bool false"}));
}

TEST_F(HandlerListTest, DynamicEntriesAreBoundAtLoadAndGetTheValueAsTheWidgetHoldsIt) {
    Slider& s = object("S").addComponent<Slider>();
    ASSERT_EQ(decode(s.onValueChanged, "[" + entry("Precise") + "," + entry("Volume") + "]"), "");
    s.setValue(0.1f);
    // The float itself, not the shortest decimal that reads back as it (0.1).
    EXPECT_EQ(r->precise, double(0.1f));
    // Precise stores its value and adds no line, so Volume alone appears here.
    EXPECT_EQ(r->calls, (std::vector<std::string>{"Volume 0.1"}));

    // The entries hold their target: once it is gone, each change logs each of them.
    world().destroy(r->object());
    run.frame();
    s.setValue(0.7f);
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[0],
              "Scene error in S (Slider, onValueChanged): R Receiver.Precise(<value>): the target "
              "of Precise was destroyed");
}

TEST_F(HandlerListTest, ListenersCanBeRemovedAndSurviveARebind) {
    HandlerList list;
    int a = 0, b = 0;
    auto ida = list.addListener([&] { ++a; });
    list.addListener([&] { ++b; });
    // Decoded after the listeners were added: this sets the entries and leaves the listeners
    // alone.
    ASSERT_EQ(decode(list, "[" + entry("Ping") + "]"), "");
    list.invoke();
    list.removeListener(ida);
    list.invoke();
    // The first listener ran in the first invoke only; the second one and Ping ran in both.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(r->calls.size(), 2u);
}

} // namespace
