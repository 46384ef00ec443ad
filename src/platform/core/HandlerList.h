#pragma once
// A widget's list of handlers: the calls a scene binds to a button's click or a
// slider's or toggle's change, plus listeners added by code.
//
// Scene form: [{"target": "<id>", "component": "Type", "method": "Name", "args": [VALUE...]}].
// Decoding resolves the target object, finds the component by its registered type
// name and binds the method, choosing among overloads by the number of arguments and
// then by the kind of each value (number, string, bool, ref). A list that passes a
// value (a slider's float, a toggle's bool) also takes "dynamic" entries: `"dynamic":
// true`, or no "args" when the method has a one-argument form taking that value;
// the call then gets the widget's new value. Without "args" and without such a form
// the method is called with no arguments. Every entry is bound once, when decoded: a
// dynamic one to a call that takes the value as the widget holds it (a float, a bool).
//
// invoke runs the entries in order, then the listeners. Each call is guarded: a dead
// target or another scene error is logged and the next call runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/Ref.h"

namespace sc {

class Component;
class SceneObject;
struct TypeInfo;

// The value a list passes to its dynamic entries.
enum class HandlerArg { None, Float, Bool };

class HandlerList {
public:
    using ListenerId = uint64_t;

    explicit HandlerList(HandlerArg dynamicArg = HandlerArg::None) : arg_(dynamicArg) {}
    HandlerArg dynamicArg() const { return arg_; }

    // Replaces the scene entries (listeners stay). On an error returns what was
    // wrong, naming the entry, and leaves the entries as they were.
    std::string decode(const Value& v, ValueResolver& resolver);
    // The scene form, with targets written as object paths (null once dead).
    std::string toJson() const;
    // One readable line per entry: "Path Type.Method(args)".
    std::vector<std::string> describe() const;
    size_t size() const { return entries_->size(); }
    bool empty() const { return entries_->empty() && listeners_->empty(); }

    ListenerId addListener(std::function<void()> fn);
    void removeListener(ListenerId id);
    void removeAllListeners();

    // Errors are reported for `source` (the widget) at `moment` ("onClick").
    // A list that passes a value needs the invokeWithValue forms.
    void invoke(const Component* source = nullptr, const char* moment = "handler") const;
    void invokeWithValue(float value, const Component* source = nullptr,
                         const char* moment = "handler") const;
    void invokeWithValue(bool value, const Component* source = nullptr, const char* moment = "handler") const;

private:
    struct Entry {
        Ref<SceneObject> target;
        Ref<Component> component;
        const TypeInfo* type = nullptr;
        std::string method;
        std::string argsJson; // "[...]" as bound; empty for dynamic entries
        bool dynamic = false;
        std::function<void()> call;           // an entry with its arguments
        std::function<void(float)> floatCall; // a dynamic entry of a list that passes a float
        std::function<void(bool)> boolCall;   // a dynamic entry of a list that passes a bool
        std::string description;
    };
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };

    std::string decodeEntry(const Value& v, ValueResolver& resolver, Entry& out) const;
    // Runs every entry, then the listeners; `dynamic` calls a dynamic entry with the value.
    template <class Dynamic> void run(Dynamic dynamic, const Component* source, const char* moment) const;

    HandlerArg arg_;
    std::shared_ptr<const std::vector<Entry>> entries_ = std::make_shared<const std::vector<Entry>>();
    std::shared_ptr<const std::vector<Listener>> listeners_ = std::make_shared<const std::vector<Listener>>();
    ListenerId nextId_ = 0;
};

template <> struct Codec<HandlerList> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "handler list"; }
    static std::string decode(const Value& v, HandlerList& out, ValueResolver& r) { return out.decode(v, r); }
    static std::string encode(const HandlerList& list) { return list.toJson(); }
};

} // namespace sc
