/*
 * Holds the non-template helpers that field codecs use to decode JSON values, check number ranges
 * and word error messages. An empty error string means success throughout, and messages leave out
 * the place, which the caller adds. Object refs and asset paths go through the ValueResolver, so
 * decoding does not depend on how a scene stores its ids or collects its assets.
 */
#include "platform/core/Codec.h"

#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

namespace sc {

namespace detail {

std::string describeMismatch(const char* expected, const Value& v) {
    std::string text = v.toJson();
    // Text of up to 60 characters stays whole; 61 or more are cut to 57 plus "...", which makes 60
    // again.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return std::string("expected ") + expected + ", got " + Value::kindName(v.kind()) + " " + text;
}

// An empty result alone does not mean failure: null is a valid empty ref and leaves `error` alone.
// Callers must look at `error` to tell the two apart.
Ref<SceneObject> decodeObjectRef(const Value& v, ValueResolver& r, std::string& error) {
    if (v.isNull()) return {};
    std::optional<Value> id;
    if (v.isObject()) id = v.get("ref");
    if (!id || !id->isString()) {
        error = describeMismatch("{\"ref\": \"<id>\"}", v);
        return {};
    }
    Ref<SceneObject> obj = r.resolveObject(id->string());
    if (!obj) error = "unresolved ref \"" + std::string(id->string()) + "\"";
    return obj;
}

// `obj` must refer to a live object, as it is dereferenced unchecked. The match compares TypeInfo
// addresses, so a component of a derived type does not count, and the first match in component
// order wins.
Component* findComponentOn(Ref<SceneObject> obj, std::string_view typeName, std::string& error) {
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        error = "unknown component type \"" + std::string(typeName) + "\"";
        return nullptr;
    }
    SceneObject& o = *obj;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (&o.componentAt(i).type() == type) return &o.componentAt(i);
    error = "object \"" + o.name() + "\" has no " + std::string(typeName);
    return nullptr;
}

std::string refText(const SceneObject* obj) { return obj ? jsonQuote(obj->path()) : "null"; }

std::string encodeVec(std::initializer_list<float> parts) {
    std::string s = "[";
    bool first = true;
    for (float f : parts) {
        if (!first) s += ',';
        first = false;
        s += jsonNumber(double(f));
    }
    return s + "]";
}

// `out` must have room for n floats and may be partly written on failure: [1, 2, "x"] stores two
// elements and then returns false.
bool decodeFloats(const Value& v, float* out, size_t n, std::string& error) {
    if (!v.isArray() || v.size() != n) {
        error = describeMismatch(n == 3 ? "[x, y, z]" : "an array of numbers", v);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        Value e = v.at(i);
        if (!e.isNumber()) {
            error = describeMismatch("number", e);
            return false;
        }
        // Checked before the cast, because converting a double beyond the range of float is
        // undefined behaviour.
        if (std::string range = floatRangeError(e.number()); !range.empty()) {
            error = "element " + std::to_string(i) + ": " + range;
            return false;
        }
        out[i] = float(e.number());
    }
    return true;
}

// The finite test comes first because NaN would pass both comparisons below. 1e39 is refused as
// too large and 1e-40 as too small, since a float could hold it only with reduced precision; zero
// is accepted.
std::string floatRangeError(double d) {
    if (!std::isfinite(d)) return "expected a finite number, got " + jsonNumber(d);
    if (std::abs(d) > double(std::numeric_limits<float>::max()))
        return "number out of range for a float (at most 3.4e38): " + jsonNumber(d);
    if (d != 0 && std::abs(d) < double(std::numeric_limits<float>::min()))
        return "number too small for a float (non-zero ones from 1.2e-38): " + jsonNumber(d);
    return {};
}

// Checks a number, or the direct elements of an array; values that are not numbers pass, as their
// type is judged elsewhere. With min 0, the value 0 passes unless `exclusive` is set, and [1, -2]
// fails because of its second element.
std::string checkLowerBound(const Value& v, double min, bool exclusive) {
    auto outside = [&](const Value& n) {
        // Written as negated comparisons so that NaN, for which each comparison is false, counts
        // as outside.
        return n.isNumber() && (exclusive ? !(n.number() > min) : !(n.number() >= min));
    };
    bool bad = outside(v);
    if (v.isArray()) v.forEachElement([&](const Value& e) { bad = bad || outside(e); });
    if (!bad) return {};
    std::string text = v.toJson();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return std::string(exclusive ? "must be above " : "must be at least ") + jsonNumber(min) + ", got " +
           text;
}

// Returns a mask with one bit set, to be tested against a set of accepted kinds. Null, arrays and
// objects without "ref" give 0, which matches no kind. Only the presence of "ref" counts here, not
// whether it holds a string.
unsigned argKindOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Bool: return 1u << unsigned(ArgKind::Bool);
    case Value::Kind::Number: return 1u << unsigned(ArgKind::Number);
    case Value::Kind::String: return 1u << unsigned(ArgKind::String);
    case Value::Kind::Object:
        if (v.get("ref")) return 1u << unsigned(ArgKind::Ref);
        return 0;
    default: return 0;
    }
}

Component* firstComponentWhere(Ref<SceneObject> obj, const std::function<bool(Component*)>& pred) {
    SceneObject& o = *obj;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (pred(&o.componentAt(i))) return &o.componentAt(i);
    return nullptr;
}

const SceneObject* ownerOf(const Component* c) { return c->objectRef().get(); }

void throwDeadTarget(const std::string& method) {
    throw SceneError("the target of " + method + " was destroyed");
}

} // namespace detail

// Null clears the path and records no asset. On an error `out` keeps its value, and the resolver
// hears only of paths that passed isSafe.
std::string Codec<AssetPath>::decode(const Value& v, AssetPath& out, ValueResolver& r) {
    if (v.isNull()) {
        out = {};
        return {};
    }
    std::optional<Value> p;
    if (v.isObject()) p = v.get("asset");
    if (!p || !p->isString()) return detail::describeMismatch("{\"asset\": \"path/under/content\"}", v);
    std::string path(p->string());
    if (!AssetPath::isSafe(path))
        return "asset path \"" + path + "\" must stay under content/ (relative, no ..)";
    r.useAsset(path, nullptr, AssetPath::kMaxBytes);
    out.path = std::move(path);
    return {};
}

bool AssetPath::isSafe(const std::string& p) {
    // An embedded null character is refused because C file calls would end the path there and open
    // a different name from the one checked.
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos ||
        p.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // size, finds an empty part and refuses it. Only whole parts are compared, so "a..b" is
    // accepted.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string_view part(p.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace sc
