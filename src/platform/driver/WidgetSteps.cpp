// click, slide and toggle: the widgets operated as a player would. Nothing happens
// (an info line says so) when the widget's object is not active in the hierarchy,
// the widget is disabled or not interactable; `set` of the widget's field is the
// way to change it as code would.
//   {"click": PATH}
//   {"slide": {"target": PATH, "value": V}}
//   {"toggle": {"target": PATH, "on": B}}
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/driver/BuiltinSteps.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace sc {

namespace {

using namespace json_type;

template <class W> W& widgetAt(StepContext& ctx, std::string_view path, const char* typeName) {
    SceneObject& o = ctx.object(path);
    W* w = o.getComponent<W>();
    if (!w) ctx.fail("object \"" + o.path() + "\" has no " + typeName);
    return *w;
}

void ignored(StepContext& ctx, const Component& w, const char* what) {
    ctx.log().info("Driver: step " + std::to_string(ctx.index()) + ": " + w.object().path() + " " + what +
                   " is not interactable (inactive, disabled or not interactable); nothing happened");
}

std::string checkTargetAnd(const Value& arg, const char* key, unsigned type) {
    std::string e = checkStepObject(arg, {{"target", String}, {key, type}});
    if (e.empty())
        if (auto t = checkNonEmptyString(*arg.get("target")); !t.empty()) return "\"target\": " + t;
    return e;
}

void runClick(StepContext& ctx) {
    Button& b = widgetAt<Button>(ctx, ctx.arg().string(), "Button");
    bool pressed = false;
    ctx.run().world().guard(b, "click", [&] { pressed = b.press(); });
    if (!pressed && !b.isInteractable()) ignored(ctx, b, "Button");
}

void runSlide(StepContext& ctx) {
    Slider& s = widgetAt<Slider>(ctx, ctx.member("target").string(), "Slider");
    if (!s.isInteractable()) return ignored(ctx, s, "Slider");
    float v = float(ctx.member("value").number());
    ctx.run().world().guard(s, "slide", [&] { s.setValue(v); });
}

void runToggle(StepContext& ctx) {
    Toggle& t = widgetAt<Toggle>(ctx, ctx.member("target").string(), "Toggle");
    if (!t.isInteractable()) return ignored(ctx, t, "Toggle");
    bool on = ctx.member("on").boolean();
    ctx.run().world().guard(t, "toggle", [&] { t.setIsOn(on); });
}

} // namespace

void addWidgetSteps(StepRegistry& registry) {
    registry.add({"click", checkNonEmptyString, runClick});
    registry.add({"slide", [](const Value& v) { return checkTargetAnd(v, "value", Number); }, runSlide});
    registry.add({"toggle", [](const Value& v) { return checkTargetAnd(v, "on", Bool); }, runToggle});
}

} // namespace sc
