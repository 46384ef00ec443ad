// call, activate and move.
//   {"call": {"target": PATH, "component": T, "method": M, "args": [...]}}   args optional
//   {"activate": {"target": PATH, "active": B}}
//   {"move": {"target": PATH, "position": [x, y, z], "rotation": [x, y, z]}} either or both;
//       world position, world rotation in Euler degrees
#include <vector>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScriptedMoves.h"
#include "platform/core/TypeInfo.h"
#include "platform/driver/BuiltinSteps.h"
#include "platform/driver/MethodChooser.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"

namespace sc {

namespace {

using namespace json_type;

// A missing "args" gives an empty list, the same as an empty array, so a method without parameters
// can be called either way.
std::vector<Value> argsOf(const Value& call) {
    std::vector<Value> args;
    if (auto a = call.get("args")) a->forEachElement([&](const Value& v) { args.push_back(v); });
    return args;
}

// Settles all that needs no scene: shape, type name, and whether some form of the method fits the
// arguments. Whether the object exists and has the component is left to runCall.
std::string checkCall(const Value& arg) {
    std::string e = checkStepObject(
        arg, {{"target", String}, {"component", String}, {"method", String}, {"args", Array, false}});
    if (!e.empty()) return e;
    if (auto t = checkNonEmptyString(*arg.get("target")); !t.empty()) return "\"target\": " + t;
    std::string_view typeName = arg.get("component")->string();
    const TypeInfo* type = findComponentType(typeName);
    if (!type) return "unknown component type \"" + std::string(typeName) + "\"";
    std::vector<Value> args = argsOf(arg);
    // Only the error text matters here: it stays empty when a form fits, and that empty string is
    // this check's success result.
    chooseMethod(*type, arg.get("method")->string(), args, e);
    return e;
}

// Finds the object, then the component, then the method, and calls it. Each lookup ends the step
// by throwing when it fails, so the later lines can rely on the earlier results.
void runCall(StepContext& ctx) {
    SceneObject& o = ctx.object(ctx.member("target").string());
    Component& comp = ctx.component(o, ctx.member("component").string());
    std::vector<Value> args = argsOf(ctx.arg());
    std::string error;
    // Chosen again from the component found, because the check passes nothing on but its verdict.
    const MethodEntry* m = chooseMethod(comp.type(), ctx.member("method").string(), args, error);
    if (!m) ctx.fail(error);
    std::function<void()> call;
    // Binding comes before the guarded call and outside it, so an argument that cannot be bound
    // fails the step as a script error.
    if (error = m->bind(comp, args, ctx.resolver(), call); !error.empty()) ctx.fail(m->name + ": " + error);
    // A scene error inside the game's code is logged at this boundary; the script goes on.
    ctx.run().world().guard(comp, "call", call);
}

std::string checkActivate(const Value& arg) {
    std::string e = checkStepObject(arg, {{"target", String}, {"active", Bool}});
    if (e.empty())
        if (auto t = checkNonEmptyString(*arg.get("target")); !t.empty()) return "\"target\": " + t;
    return e;
}

// Both vectors are optional by the rules, so the demand for at least one is made separately.
// checkStepObject only proves that they are arrays; checkVec3 then proves three numbers, which
// vec3Of relies on.
std::string checkMove(const Value& arg) {
    std::string e =
        checkStepObject(arg, {{"target", String}, {"position", Array, false}, {"rotation", Array, false}});
    if (!e.empty()) return e;
    if (auto t = checkNonEmptyString(*arg.get("target")); !t.empty()) return "\"target\": " + t;
    auto p = arg.get("position"), r = arg.get("rotation");
    if (!p && !r) return "a move names a \"position\", a \"rotation\" or both";
    if (p)
        if (auto v = checkVec3(*p); !v.empty()) return "\"position\": " + v;
    if (r)
        if (auto v = checkVec3(*r); !v.empty()) return "\"rotation\": " + v;
    return {};
}

// Reads three elements without testing them, so it must only get values that passed checkVec3.
// Numbers are narrowed to float.
Vec3 vec3Of(const Value& v) {
    return {float(v.at(0).number()), float(v.at(1).number()), float(v.at(2).number())};
}

// Sets whichever of the two parts is given and leaves the other as it is.
void runMove(StepContext& ctx) {
    SceneObject& o = ctx.object(ctx.member("target").string());
    if (auto p = ctx.arg().get("position")) o.setPosition(vec3Of(*p));
    if (auto r = ctx.arg().get("rotation")) o.setEulerAngles(vec3Of(*r));
    // Raised once, after both writes, so a move that sets position and rotation is announced a
    // single time with the final pose in place.
    scriptedMoves(ctx.run()).raise(o.ref());
}

} // namespace

void addObjectSteps(StepRegistry& registry) {
    registry.add({"call", checkCall, runCall});
    registry.add({"activate", checkActivate, [](StepContext& ctx) {
                      // Both members are required by checkActivate; only the path lookup can still
                      // fail the step here.
                      ctx.object(ctx.member("target").string()).setActive(ctx.member("active").boolean());
                  }});
    registry.add({"move", checkMove, runMove});
}

} // namespace sc
