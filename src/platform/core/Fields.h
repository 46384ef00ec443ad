#pragma once
// Fields<T>: the builder a type's `describe` fills (see TypeInfo.h).
//   f.field("speed", &Car::speed);                 // any Codec type, private ones too
//   f.property("value", &Slider::value, &Slider::setValue); // through accessors
//   f.method("Play", &Car::Play);                  // bindable to buttons and scripts
//   f.staticField("level", &levelScript::level);  // a class-wide value: int& (*)()
//   f.inherit<AdsBehaviour>();                     // the base's fields and methods
//   f.field("size", &Box::size).atLeast(0);       // the last field's numbers >= 0
//   f.property("mass", ...).above(0);              // ... > 0
// For a plain record (a list element with fields of its own) T is the record and
// only field() applies.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/core/Codec.h"
#include "platform/core/Component.h"
#include "platform/core/FrameBatch.h"
#include "platform/core/SceneError.h"
#include "platform/core/TypeInfo.h"

namespace sc {

namespace detail {
unsigned argKindOf(const Value& v);
// "" when every number of `v` is at least (above, when exclusive) `min`.
std::string checkLowerBound(const Value& v, double min, bool exclusive);
[[noreturn]] void throwDeadTarget(const std::string& method);
Component* firstComponentWhere(Ref<SceneObject> obj, const std::function<bool(Component*)>& pred);
const SceneObject* ownerOf(const Component* c);

// A slider's value as a method's argument of type A: "" and `out` set, or what is wrong,
// in the words a scene value's decoding uses. A double gets the float's own value.
template <class A> std::string fromWidgetValue(float v, A& out) {
    const double d = v;
    if constexpr (std::is_floating_point_v<A>) {
        if constexpr (std::is_same_v<A, float>)
            if (std::string e = floatRangeError(d); !e.empty()) return e;
        out = A(v);
        return {};
    } else if constexpr (std::is_enum_v<A>) {
        if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) >= 1e15)
            return "expected enum name, got number " + jsonNumber(d);
        for (const auto& [n, e] : EnumNames<A>::values)
            if (int64_t(e) == int64_t(d)) {
                out = e;
                return {};
            }
        return "enum number out of range: " + jsonNumber(d);
    } else {
        static_assert(std::is_integral_v<A> && !std::is_same_v<A, bool>, "a number argument");
        if (!std::isfinite(d) || d != std::floor(d)) return "expected an int, got " + jsonNumber(d);
        if (d < double(std::numeric_limits<A>::min()) || d > double(std::numeric_limits<A>::max()))
            return "int out of range: " + jsonNumber(d);
        out = A(d);
        return {};
    }
}
} // namespace detail

template <class T> class Fields {
    static constexpr bool isComponent = std::is_base_of_v<Component, T>;
    using Owner = std::conditional_t<isComponent, Component, T>;

public:
    Fields(FieldTable<Owner>& table, TypeInfo* type) : table_(table), type_(type) {}

    template <class M, class C> Fields& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to T or a base");
        FieldEntry<Owner> e;
        e.name = std::move(name);
        e.kind = Codec<M>::kind();
        e.set = [member](Owner& o, const Value& v, ValueResolver& r) {
            return Codec<M>::decode(v, static_cast<T&>(o).*member, r);
        };
        e.get = [member](const Owner& o) { return Codec<M>::encode(static_cast<const T&>(o).*member); };
        table_.fields.push_back(std::move(e));
        return *this;
    }

    // A field read and written through the type's own accessors, for values whose
    // writes clamp or notify (a slider's value): scene, script and query go through
    // getter and setter like game code does.
    template <class G, class S, class C, class C2>
    Fields& property(std::string name, G (C::*getter)() const, void (C2::*setter)(S)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<C2, T>, "accessors of T or a base");
        using M = std::decay_t<G>;
        FieldEntry<Owner> e;
        e.name = std::move(name);
        e.kind = Codec<M>::kind();
        e.set = [getter, setter](Owner& o, const Value& v, ValueResolver& r) {
            T& t = static_cast<T&>(o);
            M value = (t.*getter)();
            auto err = Codec<M>::decode(v, value, r);
            if (err.empty()) (t.*setter)(std::move(value));
            return err;
        };
        e.get = [getter](const Owner& o) { return Codec<M>::encode((static_cast<const T&>(o).*getter)()); };
        table_.fields.push_back(std::move(e));
        return *this;
    }

    // A value scripts may read but never write (a source's isPlaying).
    template <class G, class C> Fields& readOnly(std::string name, G (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>, "accessor of T or a base");
        using M = std::decay_t<G>;
        FieldEntry<Owner> e;
        e.name = name;
        e.kind = Codec<M>::kind();
        e.set = [name](Owner&, const Value&, ValueResolver&) {
            return "field \"" + name + "\" is read-only";
        };
        e.get = [getter](const Owner& o) { return Codec<M>::encode((static_cast<const T&>(o).*getter)()); };
        table_.fields.push_back(std::move(e));
        return *this;
    }

    // A family of named values under one prefix ("param:Walk" on an animator):
    // getter(name) and setter(name, value) receive what follows the prefix.
    template <class G, class S, class C, class C2>
    Fields& prefixField(std::string prefix, G (C::*getter)(const std::string&) const,
                        void (C2::*setter)(const std::string&, S)) {
        static_assert(isComponent, "prefix fields belong to components");
        using M = std::decay_t<G>;
        PrefixFieldEntry e;
        e.prefix = std::move(prefix);
        e.kind = Codec<M>::kind();
        e.get = [getter](const Component& o, const std::string& rest) {
            return Codec<M>::encode((static_cast<const T&>(o).*getter)(rest));
        };
        e.set = [setter](Component& o, const std::string& rest, const Value& v, ValueResolver& r) {
            M value{};
            auto err = Codec<M>::decode(v, value, r);
            if (err.empty()) (static_cast<T&>(o).*setter)(rest, value);
            return err;
        };
        type_->prefixFields.push_back(std::move(e));
        return *this;
    }

    template <class R, class C, class... Args> Fields& method(std::string name, R (C::*fn)(Args...)) {
        addMethod<R, C, Args...>(std::move(name),
                                 [fn](C& c, Args... a) { (c.*fn)(std::forward<Args>(a)...); });
        return *this;
    }
    template <class R, class C, class... Args> Fields& method(std::string name, R (C::*fn)(Args...) const) {
        addMethod<R, C, Args...>(std::move(name),
                                 [fn](C& c, Args... a) { (c.*fn)(std::forward<Args>(a)...); });
        return *this;
    }

    // A class-wide value kept in run-scoped storage, reached through an accessor.
    template <class M> Fields& staticField(std::string name, M& (*accessor)()) {
        StaticFieldEntry e;
        e.name = std::move(name);
        e.kind = Codec<M>::kind();
        e.set = [accessor](const Value& v, ValueResolver& r) { return Codec<M>::decode(v, accessor(), r); };
        e.get = [accessor]() { return Codec<M>::encode(accessor()); };
        type_->statics.push_back(std::move(e));
        return *this;
    }

    // Bounds on the numbers of the field added last (a number, or each element of a
    // vector or list of them): a value outside is refused like a wrongly typed one,
    // so the field keeps what it had and the scene's report names the place.
    Fields& atLeast(double min) { return lowerBound(min, false); }
    Fields& above(double min) { return lowerBound(min, true); }

    template <class B> Fields& inherit() {
        static_assert(std::is_base_of_v<B, T> && isComponent, "inherit a component base");
        Fields<B> base(table_, type_);
        B::describe(base);
        return *this;
    }

private:
    Fields& lowerBound(double min, bool exclusive) {
        auto& entry = table_.fields.back();
        entry.set = [inner = std::move(entry.set), min, exclusive](Owner& o, const Value& v,
                                                                   ValueResolver& r) {
            if (std::string e = detail::checkLowerBound(v, min, exclusive); !e.empty()) return e;
            return inner(o, v, r);
        };
        return *this;
    }

    template <class R, class C, class... Args, class Call> void addMethod(std::string name, Call call) {
        static_assert(isComponent, "methods belong to components");
        MethodEntry e;
        e.name = name;
        e.kinds = {Codec<std::decay_t<Args>>::kinds...};
        e.bind = [call, name](Component& target, std::span<const Value> args, ValueResolver& r,
                              std::function<void()>& out) -> std::string {
            if (args.size() != sizeof...(Args))
                return name + " takes " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                       std::to_string(args.size());
            auto decoded = std::make_shared<std::tuple<std::decay_t<Args>...>>();
            std::string err;
            decodeArgs<0, std::decay_t<Args>...>(args, *decoded, r, err);
            if (!err.empty()) return err;
            Ref<Component> ref(&target);
            out = [ref, decoded, call, name]() {
                Component* c = ref.get();
                if (!c) throwDeadTarget(name);
                std::apply([&](auto&... a) { call(static_cast<C&>(*c), a...); }, *decoded);
            };
            return {};
        };
        if constexpr (sizeof...(Args) == 1) bindWidgetValue<C, std::decay_t<Args>...>(e, call, name);
        type_->methods.push_back(std::move(e));
    }

    // The typed binders of a one-argument form (MethodEntry::bindFloat, bindBool).
    template <class C, class A, class Call>
    static void bindWidgetValue(MethodEntry& e, Call call, std::string name) {
        if constexpr (std::is_same_v<A, bool>) {
            e.bindBool = [call, name](Component& target) -> std::function<void(bool)> {
                Ref<Component> ref(&target);
                return [ref, call, name](bool v) {
                    Component* c = ref.get();
                    if (!c) throwDeadTarget(name);
                    call(static_cast<C&>(*c), v);
                };
            };
        } else if constexpr ((Codec<A>::kinds & (1u << unsigned(ArgKind::Number))) != 0) {
            e.bindFloat = [call, name](Component& target) -> std::function<void(float)> {
                Ref<Component> ref(&target);
                return [ref, call, name](float v) {
                    Component* c = ref.get();
                    if (!c) throwDeadTarget(name);
                    A arg{};
                    if (std::string err = detail::fromWidgetValue(v, arg); !err.empty())
                        throw SceneError("argument 1: " + err);
                    call(static_cast<C&>(*c), arg);
                };
            };
        }
    }

    template <size_t I, class... A, class Tuple>
    static void decodeArgs(std::span<const Value> args, Tuple& t, ValueResolver& r, std::string& err) {
        if constexpr (I < sizeof...(A)) {
            using Elem = std::tuple_element_t<I, Tuple>;
            auto e = Codec<Elem>::decode(args[I], std::get<I>(t), r);
            if (!e.empty()) {
                err = "argument " + std::to_string(I + 1) + ": " + e;
                return;
            }
            decodeArgs<I + 1, A...>(args, t, r, err);
        }
    }
    static void throwDeadTarget(const std::string& name) { detail::throwDeadTarget(name); }

    FieldTable<Owner>& table_;
    TypeInfo* type_;
};

// The metadata of T, registered or not (an unregistered type has no fields and
// takes its name from the compiler; tests use such types freely).
std::string demangledName(const char* mangled);

template <class T> TypeInfo& typeInfoOf() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.fullName = demangledName(typeid(T).name());
        auto pos = t.fullName.rfind("::");
        t.name = pos == std::string::npos ? t.fullName : t.fullName.substr(pos + 2);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        t.hasFrame = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
        return t;
    }();
    return info;
}

// Registers T under its scene type name. `fullName` is the name with namespace
// as logs print it ("Z.GameManager"); the scene name is its last part. A second
// registration of the same type changes nothing.
template <class T> void addType(const char* fullName) {
    TypeInfo& t = typeInfoOf<T>();
    if (t.registered) return;
    t.fullName = fullName;
    std::string f = fullName;
    auto pos = f.rfind('.');
    t.name = pos == std::string::npos ? f : f.substr(pos + 1);
    if constexpr (detail::HasDescribe<T>) {
        Fields<T> fields(t.fields, &t);
        T::describe(fields);
    }
    // Taken here rather than in typeInfoOf, so that the loop is compiled beside the
    // registration, in the class's own source, where its hook's body is.
    if constexpr (!std::is_abstract_v<T> && FrameBatch::canRun<T>())
        if (t.hasFrame) t.frameBatch = &FrameBatch::run<T>;
    TypeRegistry::instance().add(t);
}

// A library's component type registers itself beside its class, in its .cpp:
//   template <> void sc::registerType<Siren>() { sc::addType<Siren>("Z.Siren"); }
// and its library's registerTypes() calls it. There is no general definition: a
// type named in a registerTypes() without its own registration does not link.
template <class T> void registerType();

// Registers T when the program starts: for a type of a test or a benchmark, defined
// in the executable's own sources (an object of a static library may never be linked,
// and its registration with it).
template <class T> struct Registration {
    explicit Registration(const char* fullName) { addType<T>(fullName); }
};

// A plain record with `static void describe(Fields<R>&)` reads an object value.
template <class R>
struct Codec<R, std::enable_if_t<detail::HasDescribe<R> && !std::is_base_of_v<Component, R> &&
                                 !detail::IsVector<R>::value && !detail::IsRef<R>::value>> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "record"; }
    static const FieldTable<R>& table() {
        static FieldTable<R> t = [] {
            FieldTable<R> tab;
            Fields<R> f(tab, nullptr);
            R::describe(f);
            return tab;
        }();
        return t;
    }
    static std::string decode(const Value& v, R& out, ValueResolver& r) {
        if (!v.isObject()) return detail::describeMismatch("object", v);
        std::string err;
        v.forEach([&](std::string_view key, const Value& fv) {
            if (!err.empty()) return;
            const auto* f = table().find(key);
            if (!f) {
                err = "unknown field \"" + std::string(key) + "\"";
                return;
            }
            auto e = f->set(out, fv, r);
            if (!e.empty()) err = std::string(key) + ": " + e;
        });
        return err;
    }
    static std::string encode(const R& rec) {
        std::string s = "{";
        bool first = true;
        for (const auto& f : table().fields) {
            if (!first) s += ',';
            first = false;
            s += jsonQuote(f.name) + ":" + f.get(rec);
        }
        return s + "}";
    }
};

template <class T>
std::string Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>>::decode(const Value& v,
                                                                                     Ref<T>& out,
                                                                                     ValueResolver& r) {
    std::string e;
    Ref<SceneObject> obj = detail::decodeObjectRef(v, r, e);
    if (!e.empty()) return e;
    if (!obj) {
        out = {};
        return {};
    }
    std::string_view typeName;
    if (auto c = v.get("component"); c && c->isString()) typeName = c->string();
    Component* found = nullptr;
    if (!typeName.empty()) {
        found = detail::findComponentOn(obj, typeName, e);
        if (!e.empty()) return e;
    } else {
        found = detail::firstComponentWhere(obj, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (!found) return "the object has no " + typeInfoOf<T>().name;
    }
    T* typed = dynamic_cast<T*>(found);
    if (!typed) return "component " + std::string(typeName) + " is not a " + typeInfoOf<T>().name;
    out = Ref<T>(typed);
    return {};
}

template <class T>
std::string Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>>::encode(const Ref<T>& ref) {
    T* c = ref.get();
    return detail::refText(c ? detail::ownerOf(c) : nullptr);
}

} // namespace sc
