// Lights and render settings as run state: scene fields, the lit set, per-run defaults.
#include <gmock/gmock.h>

#include "platform/core/Run.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/log/Log.h"

namespace sc {
namespace {

// Setting a field requires a resolver, but the values in these tests name no objects, so one that
// finds nothing is enough.
struct NoRefs : ValueResolver {
    Ref<SceneObject> resolveObject(std::string_view) override { return {}; }
};

struct GraphicsState : ::testing::Test {
    GraphicsState() { log.setConsole(false); }
    Log log;
    // Declared after the log it is constructed with, so it is destroyed first.
    sc::Run run{log};
};

TEST_F(GraphicsState, LightFieldsReadSceneValues) {
    Light& light = run.world().createObject("Sun").addComponent<Light>();
    const TypeInfo* t = TypeRegistry::instance().find("Light");
    ASSERT_EQ(t, &light.type());
    struct Case {
        const char* field;
        const char* json;
        const char* error; // substring, or "" for success
    } cases[] = {
        {"shadows", "\"Soft\"", ""},
        {"shadows", "\"Blurry\"", "one of None, Hard, Soft"},
        {"color", "[1, 0.5, 0]", ""},
        {"intensity", "1.5", ""},
    };
    NoRefs refs;
    // The cases share one light and run in order. "Blurry" comes after "Soft" on purpose: a
    // rejected value must leave the earlier one in place, which the check of shadows after the
    // loop confirms.
    for (const Case& c : cases) {
        JsonDocument doc;
        ASSERT_TRUE(doc.parse(c.json));
        const auto* f = t->fields.find(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        // An empty string means success, and other text is the error message.
        const std::string err = f->set(light, doc.root(), refs);
        if (*c.error)
            EXPECT_NE(err.find(c.error), std::string::npos) << c.json << " -> " << err;
        else
            EXPECT_EQ(err, "") << c.json;
    }
    EXPECT_EQ(light.shadows, LightShadows::Soft);
    // The scene value has three numbers, and alpha becomes 1.
    EXPECT_EQ(light.color, (Color{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(light.intensity, 1.5f);
}

TEST_F(GraphicsState, ALightLightsWhileEnabledOnAnActiveObject) {
    SceneObject& sun = run.world().createObject("Sun");
    Light& a = sun.addComponent<Light>();
    Light& b = run.world().createObject("Lamp").addComponent<Light>();
    // ElementsAre also checks the order, which here is the order in which the lights were created.
    EXPECT_THAT(litLights(run.world()), ::testing::ElementsAre(&a, &b));
    a.setEnabled(false);
    EXPECT_THAT(litLights(run.world()), ::testing::ElementsAre(&b));
    a.setEnabled(true);
    // The light itself is enabled again at this point, so its absence below comes from the
    // inactive object alone.
    sun.setActive(false);
    EXPECT_THAT(litLights(run.world()), ::testing::ElementsAre(&b));
}

TEST_F(GraphicsState, RenderSettingsBelongToTheRunAndClampTheQualityLevel) {
    RenderSettings& s = RenderSettings::current();
    EXPECT_EQ(&s, &RenderSettings::of(run));
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.qualityLevel(), RenderSettings::kHighestQuality);
    // Levels run from 0 to 5, so -1 is raised to 0 and 9 is lowered to 5, while 2 and 0 pass
    // unchanged.
    for (auto [asked, got] : {std::pair{2, 2}, {0, 0}, {-1, 0}, {9, 5}}) {
        s.setQualityLevel(asked);
        EXPECT_EQ(s.qualityLevel(), got) << asked;
    }
    s.fog = true;
    {
        Log other;
        other.setConsole(false);
        // The newer run becomes the current one for as long as it lives, so current() reads its
        // settings inside this block.
        sc::Run next{other};
        EXPECT_FALSE(RenderSettings::current().fog); // a new run starts clean
        EXPECT_EQ(RenderSettings::current().qualityLevel(), RenderSettings::kHighestQuality);
    }
    // With the inner run destroyed, the outer one is current again and still has the fog set
    // before the block.
    EXPECT_TRUE(RenderSettings::current().fog);
}

} // namespace
} // namespace sc
