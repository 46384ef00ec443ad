// click, slide and toggle: the widgets operated as a player would. Nothing happens
// (an info line says so) when the widget's object is not active in the hierarchy,
// the widget is disabled or not interactable; `set` of the widget's field is the
// way to change it as code would.
//   {"click": PATH}
//   {"slide": {"target": PATH, "value": V}}
//   {"toggle": {"target": PATH, "on": B}}
//
// widgets: what a player sees to read and to press, where a window of the given size
// shows it (the canvas stretches the 1280x720 reference layout over the window):
//   {"widgets": {"width": W, "height": H}}
// dumps [{"path": P, "kind": K, "rect": [x, y, w, h]}...] in window pixels (origin top
// left), in creation order, for every object active in the hierarchy with an enabled,
// interactable Button ("button"), Slider ("slider") or Toggle ("toggle"), an enabled
// Text with some text ("text"), or an enabled Image of its own size ("image": bars,
// boxes, icons; images stretched over their parent are backdrops and left out).
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/driver/BuiltinSteps.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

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

std::string checkWindowSize(const Value& arg) {
    std::string e = checkStepObject(arg, {{"width", Number}, {"height", Number}});
    if (!e.empty()) return e;
    for (const char* key : {"width", "height"})
        if (!(arg.get(key)->number() >= 1))
            return std::string("\"") + key + "\": expected a size of 1 or more";
    return {};
}

const char* seenKind(const SceneObject& o) {
    const auto usable = [](const Selectable* w) { return w && w->enabled() && w->isInteractable(); };
    if (usable(o.getComponent<Button>())) return "button";
    if (usable(o.getComponent<Slider>())) return "slider";
    if (usable(o.getComponent<Toggle>())) return "toggle";
    if (const Text* t = o.getComponent<Text>(); t && t->enabled() && !t->text.empty()) return "text";
    if (const Image* i = o.getComponent<Image>(); i && i->enabled() && i->anchor != WidgetAnchor::Stretch)
        return "image";
    return nullptr;
}

void runWidgets(StepContext& ctx) {
    const double sx = ctx.member("width").number() / double(UiLayout::referenceWidth);
    const double sy = ctx.member("height").number() / double(UiLayout::referenceHeight);
    std::string out = "[";
    for (const Ref<SceneObject>& ref : ctx.run().world().allObjects()) {
        const SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        const char* kind = seenKind(*o);
        if (!kind) continue;
        const WidgetRect r = UiLayout::rectOf(*o);
        if (out.size() > 1) out += ", ";
        out += "{\"path\": " + jsonQuote(o->path()) + ", \"kind\": \"" + kind + "\", \"rect\": [" +
               jsonNumber(r.x * sx) + ", " + jsonNumber(r.y * sy) + ", " + jsonNumber(r.w * sx) + ", " +
               jsonNumber(r.h * sy) + "]}";
    }
    ctx.dump(out + "]");
}

} // namespace

void addWidgetSteps(StepRegistry& registry) {
    registry.add({"click", checkNonEmptyString, runClick});
    registry.add({"slide", [](const Value& v) { return checkTargetAnd(v, "value", Number); }, runSlide});
    registry.add({"toggle", [](const Value& v) { return checkTargetAnd(v, "on", Bool); }, runToggle});
    registry.add({"widgets", checkWindowSize, runWidgets});
}

} // namespace sc
