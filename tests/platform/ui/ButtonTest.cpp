/*
 * Checks when a press on a Button counts, and that click handlers read from scene JSON are called
 * in order. Both tests work on the fixture's world and call press() directly, without pointer
 * input; a click is seen through a listener's counter or through the calls a Receiver records.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"

using namespace sc;

namespace {

struct ButtonTest : UiFixture {};

TEST_F(ButtonTest, PressRunsTheClickOnlyForAnActiveEnabledInteractableButton) {
    struct Case {
        const char* name;
        bool parentActive, objectActive, enabled, interactable;
        bool runs;
    } cases[] = {
        {"usable", true, true, true, true, true},
        {"inactive parent", false, true, true, true, false},
        {"inactive object", true, false, true, true, false},
        {"disabled component", true, true, false, true, false},
        {"not interactable", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SceneObject& parent = world().createObject("Panel");
        // The button hangs under a panel so that a case can switch off the parent alone, with the
        // button's own object still active.
        SceneObject& o = world().createObject("Button", parent.ref());
        Button& b = o.addComponent<Button>();
        int clicks = 0;
        b.onClick.addListener([&] { ++clicks; });
        parent.setActive(c.parentActive);
        o.setActive(c.objectActive);
        b.setEnabled(c.enabled);
        b.interactable = c.interactable;
        EXPECT_EQ(b.press(), c.runs) << c.name;
        EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.name;
        EXPECT_EQ(b.isInteractable(), c.runs) << c.name;
    }
}

TEST_F(ButtonTest, ClickBindingsComeFromTheSceneFieldAndRunInOrder) {
    Receiver& r = object("R").addComponent<Receiver>();
    Button& b = object("B").addComponent<Button>();
    JsonDocument doc;
    ASSERT_TRUE(doc.parse(R"([{"target": "R", "component": "Receiver", "method": "Set", "args": [2]},
                              {"target": "R", "component": "Receiver", "method": "Ping"}])"));
    // The field's set returns an error text, empty on success. Object R must be made before this,
    // since ids resolves the target by name here.
    ASSERT_EQ(b.type().fields.find("onClick")->set(b, doc.root(), ids), "");
    EXPECT_EQ(b.type().fields.find("interactable")->get(b), "true");
    b.press();
    b.press();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"int 2", "Ping", "int 2", "Ping"}));
}

} // namespace
