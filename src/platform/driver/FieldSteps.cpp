// query and set: a registered field of a component, an object's own field, or a
// class-wide value by "Type.field".
//   {"query": {"target": PATH, "component": T, "field": F}}   T omitted: the object's own F
//   {"query": {"static": "Type.field"}}
//   {"set": {"target": PATH, "component": T, "field": F, "value": V}}
//   {"set": {"static": "Type.field", "value": V}}
#include "platform/core/Run.h"
#include "platform/core/SceneError.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScriptedMoves.h"
#include "platform/core/TypeInfo.h"
#include "platform/driver/BuiltinSteps.h"
#include "platform/driver/ObjectFields.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepRegistry.h"
#include "platform/driver/StepShape.h"
#include "platform/log/Log.h"

namespace sc {

namespace {

using namespace json_type;

// The class-wide value "Type.field", or null with `error` set.
const StaticFieldEntry* findStatic(std::string_view qualified, std::string& error) {
    auto dot = qualified.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualified.size()) {
        error = "\"static\": expected \"Type.field\", got \"" + std::string(qualified) + "\"";
        return nullptr;
    }
    std::string_view typeName = qualified.substr(0, dot), field = qualified.substr(dot + 1);
    const TypeInfo* type = findComponentType(typeName);
    if (!type) {
        error = "unknown type \"" + std::string(typeName) + "\"";
        return nullptr;
    }
    const StaticFieldEntry* entry = type->findStatic(field);
    if (!entry) error = type->name + " has no class-wide value \"" + std::string(field) + "\"";
    return entry;
}

// Checks the names a field access uses; `writing` also wants a writable field.
std::string checkFieldAccess(const Value& arg, bool writing) {
    if (arg.isObject() && arg.get("static")) {
        std::string e = writing ? checkStepObject(arg, {{"static", String}, {"value", Any}})
                                : checkStepObject(arg, {{"static", String}});
        if (e.empty()) findStatic(arg.get("static")->string(), e);
        return e;
    }
    std::string e =
        writing
            ? checkStepObject(
                  arg, {{"target", String}, {"component", String, false}, {"field", String}, {"value", Any}})
            : checkStepObject(arg, {{"target", String}, {"component", String, false}, {"field", String}});
    if (!e.empty()) return e;
    if (auto t = checkNonEmptyString(*arg.get("target")); !t.empty()) return "\"target\": " + t;
    std::string_view field = arg.get("field")->string();
    if (auto c = arg.get("component")) {
        const TypeInfo* type = findComponentType(c->string());
        if (!type) return "unknown component type \"" + std::string(c->string()) + "\"";
        if (field != "enabled" && !type->resolveField(field))
            return type->name + " has no field \"" + std::string(field) + "\"";
        return {};
    }
    const ObjectField* f = findObjectField(field);
    if (!f)
        return "an object has no field \"" + std::string(field) + "\" (one of " + objectFieldNames() +
               "; name a component for others)";
    if (writing && !f->set) return "\"" + std::string(field) + "\" cannot be set";
    return {};
}

// A registered field, a prefixed one ("param:Walk"), or every component's own
// "enabled" flag when the type registers no field of that name.
std::optional<FieldEntry<Component>> componentField(const Component& comp, std::string_view field) {
    if (auto entry = comp.type().resolveField(field)) return entry;
    if (field != "enabled") return std::nullopt;
    FieldEntry<Component> e;
    e.name = "enabled";
    e.kind = "bool";
    e.get = [](const Component& c) { return Codec<bool>::encode(c.enabled()); };
    e.set = [](Component& c, const Value& v, ValueResolver& r) {
        bool on = c.enabled();
        auto err = Codec<bool>::decode(v, on, r);
        if (err.empty()) c.setEnabled(on);
        return err;
    };
    return e;
}

void runQuery(StepContext& ctx) {
    if (auto s = ctx.arg().get("static")) {
        std::string error;
        const StaticFieldEntry* entry = findStatic(s->string(), error);
        if (!entry) ctx.fail(error);
        ctx.dump(entry->get());
        return;
    }
    SceneObject& o = ctx.object(ctx.member("target").string());
    std::string_view field = ctx.member("field").string();
    auto c = ctx.arg().get("component");
    if (!c) {
        ctx.dump(findObjectField(field)->get(o));
        return;
    }
    Component& comp = ctx.component(o, c->string());
    auto entry = componentField(comp, field);
    std::string value = "null";
    // A getter that meets a scene error reads as null; the error is logged like any
    // other raised inside game code.
    ctx.run().world().guard(comp, "query", [&] { value = entry->get(comp); });
    ctx.dump(value);
}

void runSet(StepContext& ctx) {
    Value value = ctx.member("value");
    if (auto s = ctx.arg().get("static")) {
        std::string error;
        const StaticFieldEntry* entry = findStatic(s->string(), error);
        if (!entry) ctx.fail(error);
        if (std::string e = entry->set(value, ctx.resolver()); !e.empty())
            ctx.fail(std::string(s->string()) + ": " + e);
        return;
    }
    SceneObject& o = ctx.object(ctx.member("target").string());
    std::string field(ctx.member("field").string());
    auto c = ctx.arg().get("component");
    if (!c) {
        const ObjectField* f = findObjectField(field);
        if (std::string e = f->set(o, value); !e.empty()) ctx.fail("\"" + field + "\": " + e);
        if (f->movesObject) scriptedMoves(ctx.run()).raise(o.ref());
        return;
    }
    Component& comp = ctx.component(o, c->string());
    auto entry = componentField(comp, field);
    std::string error;
    ctx.run().world().guard(comp, "set", [&] { error = entry->set(comp, value, ctx.resolver()); });
    if (!error.empty()) ctx.fail(comp.type().name + "." + field + ": " + error);
}

} // namespace

void addFieldSteps(StepRegistry& registry) {
    registry.add({"query", [](const Value& v) { return checkFieldAccess(v, false); }, runQuery});
    registry.add({"set", [](const Value& v) { return checkFieldAccess(v, true); }, runSet});
}

} // namespace sc
