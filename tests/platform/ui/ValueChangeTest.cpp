/*
 * Checks when slider, toggle and image writes count as changes, and who hears of them. A write
 * goes through a setter or, by field name, through the type's field table; a change then reaches
 * both C++ subscribers and the scene-decoded handler list. Two helper components write back to the
 * sender from inside their handlers, one settling and one not. Loading is covered too: fields set
 * between building a component and finishing the build stay silent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

using namespace sc;

namespace {

// Snaps the slider it is told about to tenths from inside its change handler.
class Snapper : public Component {
public:
    // Must be set before the first event arrives, since Snap dereferences it without a check.
    Ref<Slider> slider;
    std::vector<float> got;
    // Records the value before writing back, because setValue can call Snap again before it
    // returns; the outer value therefore comes first in the list.
    void Snap(float v) {
        got.push_back(v);
        // For example 0.33 becomes 3.3, rounds to 3 and is written as 0.3; a second pass gives 0.3
        // again, which is no change and ends the recursion.
        slider->setValue(std::round(v * 10) / 10);
    }
    // The handler lists in the tests find the method by this string, so it has to match their
    // "method" entry.
    static void describe(Fields<Snapper>& f) { f.method("Snap", &Snapper::Snap); }
};
const Registration<Snapper> snapperRegistration{"Test.Snapper"};

// Sets the toggle to the opposite of what it got: never settles.
class Flipper : public Component {
public:
    Ref<Toggle> toggle;
    int calls = 0;
    // The written value differs from the one just reported, so each call causes another real
    // change and, through it, another call.
    void Flip(bool on) {
        ++calls;
        toggle->setIsOn(!on);
    }
    static void describe(Fields<Flipper>& f) { f.method("Flip", &Flipper::Flip); }
};
const Registration<Flipper> flipperRegistration{"Test.Flipper"};

struct ValueChangeTest : UiFixture {
    // Writes a field from JSON text as loaded data would, and returns the setter's error text,
    // empty on success. It uses EXPECT rather than ASSERT because gtest's ASSERT macros return
    // without a value and cannot be used in a function returning a string; hence the "no field"
    // fallback.
    std::string setField(Component& c, const char* field, const char* json) {
        JsonDocument doc;
        EXPECT_TRUE(doc.parse(json));
        const auto* f = c.type().fields.find(field);
        EXPECT_NE(f, nullptr) << field;
        return f ? f->set(c, doc.root(), ids) : "no field";
    }
    // The field has to exist: the lookup result is dereferenced directly.
    std::string getField(Component& c, const char* field) { return c.type().fields.find(field)->get(c); }
};

TEST_F(ValueChangeTest, SliderFiresOncePerRealChangeAndNeverOnTheSameValue) {
    Slider& s = object("S").addComponent<Slider>();
    Receiver& r = object("R").addComponent<Receiver>();
    ASSERT_EQ(decode(s.onValueChanged, R"([{"target": "R", "component": "Receiver", "method": "Volume"}])"),
              "");
    std::vector<float> events;
    s.valueChanged().subscribe([&](float v) { events.push_back(v); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The steps share one slider, so each starts from the value the previous one left and their
    // order matters. From the initial maximum of 1, writing 2 fires 1 and writing 1.5 clamps to 1
    // again, silently. Lowering the maximum to 0.8 drags the value down, raising it to 0.9 does
    // not bring it back, and the minimum 0.85 pushes it up.
    struct Step {
        char op; // v = value, n = min, x = max, f = field "value" from a script
        float arg;
        std::vector<float> fired;
    } steps[] = {
        {'v', 0.5f, {0.5f}}, {'v', 0.5f, {}},       {'v', 2, {1}},         {'v', 1.5f, {}},
        {'x', 0.8f, {0.8f}}, {'x', 0.9f, {}},       {'n', 0.85f, {0.85f}}, {'v', -1, {}},
        {'v', nan, {}},      {'f', 0.88f, {0.88f}}, {'f', 0.88f, {}},
    };
    for (const auto& st : steps) {
        events.clear();
        r.calls.clear();
        switch (st.op) {
        case 'v': s.setValue(st.arg); break;
        case 'n': s.setMinValue(st.arg); break;
        case 'x': s.setMaxValue(st.arg); break;
        case 'f': ASSERT_EQ(setField(s, "value", jsonNumber(st.arg).c_str()), ""); break;
        }
        EXPECT_EQ(events, st.fired) << st.op << " " << st.arg;
        // Receiver records text, so only the number of calls is compared here; the values are
        // checked through the subscriber.
        EXPECT_EQ(r.calls.size(), st.fired.size()) << st.op << " " << st.arg;
    }
    EXPECT_FLOAT_EQ(s.value(), 0.88f);
    EXPECT_EQ(log.count("Slider on S: value NaN ignored"), 1u);
}

TEST_F(ValueChangeTest, AHandlerThatSetsTheValueAgainSettles) {
    Slider& s = object("S").addComponent<Slider>();
    Snapper& snap = object("Snap").addComponent<Snapper>();
    Receiver& r = object("R").addComponent<Receiver>();
    snap.slider = refTo(&s);
    // Snap is listed before Volume on purpose: the expected call order below depends on the nested
    // change running through the whole list first.
    ASSERT_EQ(decode(s.onValueChanged, R"([{"target": "Snap", "component": "Snapper", "method": "Snap"},
                                           {"target": "R", "component": "Receiver", "method": "Volume"}])"),
              "");
    s.setValue(0.33f);
    // 0.33 fires, Snap writes 0.3 (fires again, nested), Snap writes 0.3 back: no more.
    EXPECT_EQ(snap.got, (std::vector<float>{0.33f, 0.3f}));
    // The nested change reaches the later entry first; the outer call then goes on.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Volume 0.3", "Volume 0.33"}));
    EXPECT_FLOAT_EQ(s.value(), 0.3f);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ValueChangeTest, HandlersThatNeverSettleAreStoppedWithAnError) {
    Toggle& t = object("T").addComponent<Toggle>();
    Flipper& f = object("F").addComponent<Flipper>();
    f.toggle = refTo(&t);
    ASSERT_EQ(decode(t.onValueChanged, R"([{"target": "F", "component": "Flipper", "method": "Flip"}])"), "");
    // The toggle starts on, so this is a real change that starts the flipping; setting true would
    // fire nothing.
    t.setIsOn(false);
    EXPECT_EQ(f.calls, 32);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("T (Toggle, onValueChanged): the change handlers keep flipping"),
              std::string::npos);
}

TEST_F(ValueChangeTest, ToggleFiresOnlyOnRealChanges) {
    Toggle& t = object("T").addComponent<Toggle>();
    Receiver& r = object("R").addComponent<Receiver>();
    ASSERT_EQ(decode(t.onValueChanged, R"([{"target": "R", "component": "Receiver", "method": "Flag"}])"),
              "");
    std::vector<bool> events;
    t.valueChanged().subscribe([&](bool on) { events.push_back(on); });
    t.setIsOn(true); // already on
    t.setIsOn(false);
    t.setIsOn(false);
    // Once the component is live, a write by field name fires like the setter does, and the
    // repeated one is silent as well.
    ASSERT_EQ(setField(t, "isOn", "true"), "");
    ASSERT_EQ(setField(t, "isOn", "true"), "");
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
    EXPECT_EQ(r.calls, (std::vector<std::string>{"Flag false", "Flag true"}));
}

TEST_F(ValueChangeTest, SceneFieldsLoadInAnyOrderWithoutFiring) {
    SceneObject& o = world().buildObject("S", {});
    auto& s = static_cast<Slider&>(world().buildComponent(o, *TypeRegistry::instance().find("Slider")));
    auto& t = static_cast<Toggle&>(world().buildComponent(o, *TypeRegistry::instance().find("Toggle")));
    int fired = 0;
    s.valueChanged().subscribe([&](float) { ++fired; });
    t.valueChanged().subscribe([&](bool) { ++fired; });
    // value before its bounds, as a scene file may write them
    ASSERT_EQ(setField(s, "value", "5"), "");
    ASSERT_EQ(setField(s, "maxValue", "10"), "");
    ASSERT_EQ(setField(s, "minValue", "2"), "");
    ASSERT_EQ(setField(t, "isOn", "false"), "");
    world().finishBuild({o.ref()});
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(s.value(), 5);
    EXPECT_FALSE(t.isOn());
    s.setValue(5);
    EXPECT_EQ(fired, 0);
    // Clamped to the loaded maximum, 20 becomes 10: one event, and 10 is what the field reads
    // back.
    s.setValue(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(getField(s, "value"), "10");
}

TEST_F(ValueChangeTest, FillAmountIsClampedOnEveryWrite) {
    Image& img = object("Bar").addComponent<Image>();
    // A null json selects the setter with code as input; otherwise json is written and code only
    // appears in the failure message.
    struct Case {
        const char* json; // written as a scene field; else through the setter
        float code;
        float expect;
    } cases[] = {
        {nullptr, 0.25f, 0.25f}, {nullptr, 1.5f, 1}, {nullptr, -0.2f, 0},
        {"0.7", 0, 0.7f},        {"3", 0, 1},        {"-1", 0, 0},
        {nullptr, 1.005f, 1},
    };
    for (const auto& c : cases) {
        if (c.json)
            ASSERT_EQ(setField(img, "fillAmount", c.json), "");
        else
            img.setFillAmount(c.code);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.expect) << (c.json ? c.json : "code") << " " << c.code;
        EXPECT_EQ(getField(img, "fillAmount"), jsonNumber(c.expect));
    }
    // The last case left 1, so a NaN write must still read 1.
    img.setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
    EXPECT_NE(setField(img, "fillAmount", "\"full\"").find("expected number"), std::string::npos);
}

} // namespace
