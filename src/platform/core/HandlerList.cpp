/*
 * Turns a list of handler entries into bound calls and runs them, followed by listeners added from
 * code. Decoding resolves the target object, the component on it and a matching method form, then
 * stores either a call with fixed arguments or one that takes the value passed at invoke time.
 * Entries and listeners live in shared vectors that are replaced, not edited, so a run in progress
 * keeps its own snapshot. Decoding failures come back as text, with empty meaning success;
 * std::exceptions thrown by handlers are reported one by one and do not stop the rest.
 */
#include "platform/core/HandlerList.h"

#include <span>

#include "platform/core/Assert.h"
#include "platform/core/Fields.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sc {

namespace {

unsigned kindBit(ArgKind k) { return 1u << unsigned(k); }

// A null argument is an unset reference.
bool accepts(unsigned paramKinds, const Value& v) {
    unsigned k = v.isNull() ? kindBit(ArgKind::Ref) : detail::argKindOf(v);
    return (paramKinds & k) != 0;
}

std::string kindText(const Value& v) {
    unsigned k = detail::argKindOf(v);
    if (v.isNull()) return "null";
    if (k == kindBit(ArgKind::Number)) return "number";
    if (k == kindBit(ArgKind::String)) return "string";
    if (k == kindBit(ArgKind::Bool)) return "bool";
    if (k == kindBit(ArgKind::Ref)) return "ref";
    return Value::kindName(v.kind());
}

unsigned dynamicKind(HandlerArg a) {
    switch (a) {
    case HandlerArg::Float: return kindBit(ArgKind::Number);
    case HandlerArg::Bool: return kindBit(ArgKind::Bool);
    case HandlerArg::None: break;
    }
    return 0;
}

// Without a source the error goes to the current run's log, and with no run either it is dropped.
void report(const Component* source, const char* moment, const std::string& cause) {
    if (source) {
        source->world().reportError(source, moment, cause);
    } else if (Run::hasCurrent()) {
        Run::current().log().error(std::string("Scene error in a handler list (") + moment + "): " + cause);
    }
}

} // namespace

std::string HandlerList::decode(const Value& v, ValueResolver& resolver) {
    if (!v.isArray()) return detail::describeMismatch("a list of handler entries", v);
    auto entries = std::make_shared<std::vector<Entry>>();
    for (size_t i = 0; i < v.size(); ++i) {
        Entry e;
        std::string err = decodeEntry(v.at(i), resolver, e);
        if (!err.empty()) return "handler [" + std::to_string(i) + "]: " + err;
        entries->push_back(std::move(e));
    }
    // Reached only when each entry decoded, so a bad entry leaves the previous list in place.
    entries_ = std::move(entries);
    return {};
}

std::string HandlerList::decodeEntry(const Value& v, ValueResolver& resolver, Entry& e) const {
    if (!v.isObject())
        return detail::describeMismatch("{\"target\", \"component\", \"method\", \"args\"}", v);
    std::string err;
    v.forEach([&](std::string_view key, const Value&) {
        if (err.empty() && key != "target" && key != "component" && key != "method" && key != "args" &&
            key != "dynamic")
            err = "unknown key \"" + std::string(key) + "\"";
    });
    if (!err.empty()) return err;
    auto target = v.get("target");
    auto component = v.get("component");
    auto method = v.get("method");
    auto args = v.get("args");
    auto dynamic = v.get("dynamic");
    if (!target || !target->isString()) return "\"target\" must be an object id";
    if (!component || !component->isString()) return "\"component\" must be a type name";
    if (!method || !method->isString()) return "\"method\" must be a method name";
    if (args && !args->isArray()) return "\"args\" must be an array";
    if (dynamic && !dynamic->isBool()) return "\"dynamic\" must be true or false";
    bool wantDynamic = dynamic && dynamic->boolean();
    if (wantDynamic && args) return "a dynamic entry takes no \"args\"";

    Ref<SceneObject> obj = resolver.resolveObject(target->string());
    if (!obj) return "unresolved target \"" + std::string(target->string()) + "\"";
    Component* c = detail::findComponentOn(obj, component->string(), err);
    if (!c) return err;
    const TypeInfo& type = c->type();
    e.target = obj;
    e.component = Ref<Component>(c);
    e.type = &type;
    e.method = std::string(method->string());
    const std::string name = type.name + "." + e.method;

    // Overloads share a name, so all forms are collected and the choice is made by arguments
    // below.
    std::vector<size_t> named;
    for (size_t i = 0; i < type.methods.size(); ++i)
        if (type.methods[i].name == e.method) named.push_back(i);
    if (named.empty()) return type.name + " has no method \"" + e.method + "\"";

    unsigned dynKind = dynamicKind(arg_);
    if (wantDynamic && !dynKind) return name + ": this list passes no value, so it takes no dynamic entry";
    // On a list that passes a value, an entry without args takes the one-parameter form that
    // accepts the value, even if "dynamic" was left out. On a Float list, a method with forms
    // taking () and (number) binds the second. If none fits, a plain entry goes on to the
    // zero-argument form, while an explicit dynamic one fails.
    if (dynKind && !args) {
        for (size_t i : named) {
            const MethodEntry& m = type.methods[i];
            if (m.kinds.size() != 1 || !(m.kinds[0] & dynKind)) continue;
            if (arg_ == HandlerArg::Float && m.bindFloat) {
                e.floatCall = m.bindFloat(*c);
            } else if (arg_ == HandlerArg::Bool && m.bindBool) {
                e.boolCall = m.bindBool(*c);
            } else {
                continue;
            }
            e.dynamic = true;
            e.description = obj->path() + " " + name + "(<value>)";
            return {};
        }
        if (wantDynamic)
            return name + " has no one-argument form taking a " +
                   (arg_ == HandlerArg::Float ? "number" : "bool") + " for a dynamic entry";
    }

    std::vector<Value> argv;
    if (args) args->forEachElement([&](const Value& a) { argv.push_back(a); });
    std::vector<size_t> byArity;
    std::string arities;
    for (size_t i : named) {
        size_t n = type.methods[i].kinds.size();
        if (n == argv.size()) byArity.push_back(i);
        std::string s = std::to_string(n);
        if (arities.find(s) == std::string::npos) arities += (arities.empty() ? "" : " or ") + s;
    }
    if (byArity.empty())
        return name + " takes " + arities + " argument(s), got " + std::to_string(argv.size());
    const MethodEntry* chosen = nullptr;
    // The first form whose parameters accept the arguments wins, so the order of type.methods
    // decides between overloads that both fit.
    for (size_t i : byArity) {
        const auto& kinds = type.methods[i].kinds;
        bool all = true;
        for (size_t a = 0; a < argv.size() && all; ++a) all = accepts(kinds[a], argv[a]);
        if (all) {
            chosen = &type.methods[i];
            break;
        }
    }
    if (!chosen) {
        std::string given;
        for (const auto& a : argv) given += (given.empty() ? "" : ", ") + kindText(a);
        return "no form of " + name + " takes (" + given + ")";
    }
    // Matching kinds do not settle it: bind sees the actual values and can still refuse them.
    std::string bindErr = chosen->bind(*c, std::span<const Value>(argv), resolver, e.call);
    if (!bindErr.empty()) return name + ": " + bindErr;
    e.argsJson = args ? args->toJson() : "[]";
    // Drops the outer brackets: "[1,2]" becomes "1,2" and "[]" an empty string.
    e.description = obj->path() + " " + name + "(" + e.argsJson.substr(1, e.argsJson.size() - 2) + ")";
    return {};
}

// The path is looked up now, unlike the description, which keeps the one from decoding. An entry
// that became dynamic without asking for it is written with "dynamic":true, so reading it back
// demands a value-taking form. A target that is gone is written as null, which decode refuses.
std::string HandlerList::toJson() const {
    std::string s = "[";
    bool first = true;
    for (const Entry& e : *entries_) {
        if (!first) s += ',';
        first = false;
        const SceneObject* o = e.target.get();
        s += "{\"target\":" + (o ? jsonQuote(o->path()) : std::string("null"));
        s += ",\"component\":" + jsonQuote(e.type->name) + ",\"method\":" + jsonQuote(e.method);
        s += e.dynamic ? ",\"dynamic\":true}" : ",\"args\":" + e.argsJson + "}";
    }
    return s + "]";
}

std::vector<std::string> HandlerList::describe() const {
    std::vector<std::string> out;
    for (const Entry& e : *entries_) out.push_back(e.description);
    return out;
}

HandlerList::ListenerId HandlerList::addListener(std::function<void()> fn) {
    // Copied and swapped rather than appended in place, since a run may be iterating the old
    // vector; a listener added during a run is first called by a later invoke.
    auto next = std::make_shared<std::vector<Listener>>(*listeners_);
    ListenerId id = ++nextId_;
    next->push_back({id, std::move(fn)});
    listeners_ = std::move(next);
    return id;
}

// A listener removed during a run can still be called by that run, so what it captured must stay
// alive until then. An unknown id changes nothing.
void HandlerList::removeListener(ListenerId id) {
    auto next = std::make_shared<std::vector<Listener>>(*listeners_);
    std::erase_if(*next, [id](const Listener& l) { return l.id == id; });
    listeners_ = std::move(next);
}

void HandlerList::removeAllListeners() { listeners_ = std::make_shared<const std::vector<Listener>>(); }

void HandlerList::invoke(const Component* source, const char* moment) const {
    // decodeEntry marks entries dynamic only for Float and Bool lists, so on this path the
    // throwing callback is not expected to be reached.
    SC_ASSERT(arg_ == HandlerArg::None, "this handler list passes a value: call invokeWithValue");
    run([](const Entry& e) { throw SceneError("no value to pass to " + e.method); }, source, moment);
}

// A dynamic entry has only the call of its list's own type set, so a Float list needs this
// overload and a Bool list the other. A None list passes the assert too, but none of its entries
// sees the value.
void HandlerList::invokeWithValue(float value, const Component* source, const char* moment) const {
    SC_ASSERT(arg_ != HandlerArg::Bool, "this handler list passes a bool: call invokeWithValue(bool)");
    run([value](const Entry& e) { e.floatCall(value); }, source, moment);
}

void HandlerList::invokeWithValue(bool value, const Component* source, const char* moment) const {
    SC_ASSERT(arg_ != HandlerArg::Float, "this handler list passes a float: call invokeWithValue(float)");
    run([value](const Entry& e) { e.boolCall(value); }, source, moment);
}

template <class Dynamic>
void HandlerList::run(Dynamic dynamic, const Component* source, const char* moment) const {
    // Snapshots: a handler may rebind or add listeners; this call runs what was there.
    auto entries = entries_;
    auto listeners = listeners_;
    for (const Entry& e : *entries) {
        try {
            if (e.dynamic)
                dynamic(e);
            else
                e.call();
        } catch (const std::exception& ex) {
            report(source, moment, e.description + ": " + ex.what());
        }
    }
    // Listeners run after the entries, and take no arguments even when the list passes a value.
    for (const Listener& l : *listeners) {
        try {
            l.fn();
        } catch (const std::exception& ex) {
            report(source, moment, std::string("listener: ") + ex.what());
        }
    }
}

} // namespace sc
