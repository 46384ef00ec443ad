/*
 * Converts scene values to typed C++ values and back to JSON text, with one Codec specialisation
 * per kind of type, picked at compile time. The decoders whose bodies are here check the value
 * first and assign the output last, so a refused value leaves the old one in place. Lists and
 * rotations delegate to the codecs of their parts and hand the ValueResolver down, since object
 * and component references need it. Fields<T> stores these functions for each described member and
 * reads kind() and the kinds mask, which has one bit per ArgKind that a method argument accepts.
 */
#pragma once
// Codec<T>: how a field or argument of type T reads a scene value and writes its
// JSON text. decode returns "" on success, else what was wrong.
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

class SceneObject;
class Component;
// Declared only, because Fields.h includes this header; HasDescribe needs no more than a reference
// to it.
template <class T> class Fields;

// Enumerations used in scenes specialise this with their value names:
//   template <> struct sc::EnumNames<GameMode> {
//       static constexpr std::pair<const char*, GameMode> values[] = {{"free_mode", GameMode::free_mode},
//       ...};
//   };
template <class E> struct EnumNames;

// Left undefined, so using a type that no specialisation matches fails to compile. The second
// parameter carries the enable_if conditions, which must not overlap: a type matching two partial
// specialisations would be ambiguous. That is why the record codec in Fields.h rules out vectors
// and refs.
template <class T, class = void> struct Codec;

namespace detail {
std::string describeMismatch(const char* expected, const Value& v);
// Failure is reported through error alone. An empty Ref with an empty error is a valid result, and
// callers store it as a cleared reference.
Ref<SceneObject> decodeObjectRef(const Value& v, ValueResolver& r, std::string& error);
Component* findComponentOn(Ref<SceneObject> obj, std::string_view typeName, std::string& error);
std::string refText(const SceneObject* obj); // the object's path as JSON text, or null
std::string encodeVec(std::initializer_list<float> parts);
bool decodeFloats(const Value& v, float* out, size_t n, std::string& error);
// "" when `d` is a float's number as written: not beyond the largest float (it
// would read as infinity) nor a non-zero below the smallest normal one.
std::string floatRangeError(double d);
// Holds when T::describe accepts a Fields<T>&. A describe inherited from a base and taking that
// base's Fields does not count, since Fields<T> does not convert to it.
template <class T>
concept HasDescribe = requires(Fields<T>& f) {
    T::describe(f);
};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
} // namespace detail

template <> struct Codec<bool> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::Bool);
    static const char* kind() { return "bool"; }
    static std::string decode(const Value& v, bool& out, ValueResolver&) {
        if (!v.isBool()) return detail::describeMismatch("bool", v);
        out = v.boolean();
        return {};
    }
    static std::string encode(bool b) { return b ? "true" : "false"; }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::Number);
    static const char* kind() { return "int"; }
    static std::string decode(const Value& v, T& out, ValueResolver&) {
        if (!v.isNumber()) return detail::describeMismatch("int", v);
        double d = v.number();
        // 3.0 passes as an int and 2.5 does not. NaN also stops here, being unequal to itself,
        // while an infinity equals its own floor and is caught by the range test below.
        if (d != std::floor(d)) return "expected an int, got " + v.toJson();
        // Tested before the cast, because converting an out-of-range double to an integer type is
        // undefined. For a uint8_t, 256 and -1 are both refused rather than wrapped.
        if (d < double(std::numeric_limits<T>::min()) || d > double(std::numeric_limits<T>::max()))
            return "int out of range: " + v.toJson();
        // A double cannot hold every integer beyond 2^53 (9007199254740993 becomes
        // 9007199254740992), so an integer value is taken directly instead of through d.
        out = v.isInteger() ? T(v.integer()) : T(d);
        return {};
    }
    static std::string encode(T i) { return std::to_string(i); }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::Number);
    static const char* kind() { return "float"; }
    static std::string decode(const Value& v, T& out, ValueResolver&) {
        if (!v.isNumber()) return detail::describeMismatch("number", v);
        // Only float needs this test: 1e39 is refused for a float but is an ordinary value for a
        // double.
        if constexpr (std::is_same_v<T, float>)
            if (std::string e = detail::floatRangeError(v.number()); !e.empty()) return e;
        out = T(v.number());
        return {};
    }
    static std::string encode(T f) { return jsonNumber(double(f)); }
};

template <> struct Codec<std::string> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::String);
    static const char* kind() { return "string"; }
    static std::string decode(const Value& v, std::string& out, ValueResolver&) {
        if (!v.isString()) return detail::describeMismatch("string", v);
        out = std::string(v.string());
        return {};
    }
    static std::string encode(const std::string& s) { return jsonQuote(s); }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Both bits are set because decode takes a name or a number. The Number bit also makes Fields
    // give a one-argument method of this type a float binder.
    static constexpr unsigned kinds = (1u << unsigned(ArgKind::String)) | (1u << unsigned(ArgKind::Number));
    static const char* kind() { return "enum"; }
    static std::string decode(const Value& v, E& out, ValueResolver&) {
        if (v.isString()) {
            for (const auto& [n, e] : EnumNames<E>::values)
                if (v.string() == n) {
                    out = e;
                    return {};
                }
            std::string names;
            for (const auto& [n, e] : EnumNames<E>::values)
                names += (names.empty() ? "" : ", ") + std::string(n);
            return "unknown enum value " + v.toJson() + " (one of " + names + ")";
        }
        if (v.isInteger()) {
            // A number must equal a listed value, not just lie between two: with values 0 and 2
            // listed, 1 is refused.
            for (const auto& [n, e] : EnumNames<E>::values)
                if (int64_t(e) == v.integer()) {
                    out = e;
                    return {};
                }
            return "enum number out of range: " + v.toJson();
        }
        return detail::describeMismatch("enum name", v);
    }
    static std::string encode(E e) {
        // When two names share a value, the first one listed is written. A value with no name goes
        // out as its number.
        for (const auto& [n, val] : EnumNames<E>::values)
            if (val == e) return jsonQuote(n);
        return std::to_string(int64_t(e));
    }
};

template <> struct Codec<Vec3> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "vector3"; }
    static std::string decode(const Value& v, Vec3& out, ValueResolver&) {
        // Decoded into a local array, so a bad third number cannot leave out with two new
        // components and one old.
        float f[3];
        std::string e;
        if (!detail::decodeFloats(v, f, 3, e)) return e;
        out = {f[0], f[1], f[2]};
        return {};
    }
    static std::string encode(Vec3 v) { return detail::encodeVec({v.x, v.y, v.z}); }
};

// Rotations are written as Euler degrees [x, y, z].
template <> struct Codec<Quat> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "rotation"; }
    static std::string decode(const Value& v, Quat& out, ValueResolver& r) {
        Vec3 e;
        auto err = Codec<Vec3>::decode(v, e, r);
        if (err.empty()) out = Quat::fromEuler(e);
        return err;
    }
    static std::string encode(Quat q) { return Codec<Vec3>::encode(q.euler()); }
};

// Colours: [r, g, b] or [r, g, b, a], channels 0..1.
template <> struct Codec<Color> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "color"; }
    static std::string decode(const Value& v, Color& out, ValueResolver&) {
        // The size is checked here because it is passed on as the count of floats to write, and f
        // has room for four.
        if (!v.isArray() || (v.size() != 3 && v.size() != 4))
            return detail::describeMismatch("[r, g, b(, a)]", v);
        // Alpha keeps this 1 when only three channels are given: [0.2, 0.4, 0.6] decodes as
        // opaque. encode writes all four.
        float f[4] = {1, 1, 1, 1};
        std::string e;
        if (!detail::decodeFloats(v, f, v.size(), e)) return e;
        out = {f[0], f[1], f[2], f[3]};
        return {};
    }
    static std::string encode(Color c) { return detail::encodeVec({c.r, c.g, c.b, c.a}); }
};

template <> struct Codec<AssetPath> {
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "asset"; }
    static std::string decode(const Value& v, AssetPath& out, ValueResolver&);
    static std::string encode(const AssetPath& a) {
        return a.path.empty() ? "null" : "{\"asset\":" + jsonQuote(a.path) + "}";
    }
};

template <> struct Codec<Ref<SceneObject>> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::Ref);
    static const char* kind() { return "ref"; }
    static std::string decode(const Value& v, Ref<SceneObject>& out, ValueResolver& r) {
        std::string e;
        Ref<SceneObject> obj = detail::decodeObjectRef(v, r, e);
        if (e.empty()) out = obj; // a bad value leaves the field as it was
        return e;
    }
    static std::string encode(const Ref<SceneObject>& ref) { return detail::refText(ref.get()); }
};

// A component reference: {"ref": id} takes the first T on that object,
// {"ref": id, "component": "Type"} the first component of that type.
template <class T> struct Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
    static constexpr unsigned kinds = 1u << unsigned(ArgKind::Ref);
    static const char* kind() { return "component ref"; }
    // Both bodies are in Fields.h, as decode's messages need typeInfoOf<T>; code that decodes or
    // encodes component references must include that header. A reference to no object clears out
    // and succeeds.
    static std::string decode(const Value& v, Ref<T>& out, ValueResolver& r);
    static std::string encode(const Ref<T>& ref);
};

template <class T> struct Codec<T, std::enable_if_t<detail::IsVector<T>::value>> {
    using Elem = typename T::value_type;
    static constexpr unsigned kinds = 0;
    static const char* kind() { return "list"; }
    static std::string decode(const Value& v, T& out, ValueResolver& r) {
        if (!v.isArray()) return detail::describeMismatch("array", v);
        // Built aside and moved into out after the last element passes, so one bad element keeps
        // the whole old list. Elements start from their default value, not from the old list's
        // entries.
        T result;
        result.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            auto e = Codec<Elem>::decode(v.at(i), result[i], r);
            // The index is put before the element's own message, so nested lists build up a path:
            // [[1], [2, 2.5]] read as lists of ints reports "[1]: [1]: expected an int" and so on.
            if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
        }
        out = std::move(result);
        return {};
    }
    static std::string encode(const T& list) {
        std::string s = "[";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) s += ',';
            s += Codec<Elem>::encode(list[i]);
        }
        return s + "]";
    }
};

} // namespace sc
