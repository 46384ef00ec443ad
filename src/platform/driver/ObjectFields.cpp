/*
 * Holds the table of an object's own scriptable fields, each with a getter that writes JSON text
 * and, where writing is allowed, a setter that decodes a value and applies it. Lookups return
 * pointers into that one table, so the script-time check and the running step see the same entry.
 * A setter reports a bad value as text and leaves raising the move signal to its caller, which
 * reads movesObject.
 */
#include "platform/driver/ObjectFields.h"

#include <array>

#include "platform/core/Codec.h"
#include "platform/core/SceneObject.h"

namespace sc {

namespace {

// Codec::decode demands a resolver, but none of these fields holds a ref, so this one resolves
// every path to an unset ref.
struct NoRefs : ValueResolver {
    Ref<SceneObject> resolveObject(std::string_view) override { return {}; }
};

template <class T> std::string decode(const Value& v, T& out) {
    NoRefs none;
    return Codec<T>::decode(v, out, none);
}

// Built on first use and constant afterwards, so pointers to its rows stay valid. An empty setter
// marks a field as read only; a caller must test for it before calling, since an empty
// std::function throws.
const std::array<ObjectField, 8>& fields() {
    static const std::array<ObjectField, 8> table{{
        {"activeSelf", [](const SceneObject& o) { return Codec<bool>::encode(o.activeSelf()); },
         [](SceneObject& o, const Value& v) {
             // Decoding goes into a local first, here and in the other setters, so a rejected
             // value leaves the object as it was.
             bool b = false;
             auto e = decode(v, b);
             if (e.empty()) o.setActive(b);
             return e;
         }},
        {"activeInHierarchy",
         [](const SceneObject& o) { return Codec<bool>::encode(o.activeInHierarchy()); },
         {}},
        {"name", [](const SceneObject& o) { return jsonQuote(o.name()); },
         [](SceneObject& o, const Value& v) {
             std::string s;
             auto e = decode(v, s);
             if (e.empty()) o.setName(s);
             return e;
         }},
        {"tag", [](const SceneObject& o) { return jsonQuote(o.tag()); },
         [](SceneObject& o, const Value& v) {
             std::string s;
             auto e = decode(v, s);
             if (e.empty()) o.setTag(s);
             return e;
         }},
        {"position", [](const SceneObject& o) { return Codec<Vec3>::encode(o.position()); },
         [](SceneObject& o, const Value& v) {
             Vec3 p;
             auto e = decode(v, p);
             if (e.empty()) o.setPosition(p);
             return e;
         },
         true},
        {"localPosition", [](const SceneObject& o) { return Codec<Vec3>::encode(o.localPosition()); },
         [](SceneObject& o, const Value& v) {
             Vec3 p;
             auto e = decode(v, p);
             if (e.empty()) o.setLocalPosition(p);
             return e;
         },
         true},
        {"rotation", [](const SceneObject& o) { return Codec<Vec3>::encode(o.eulerAngles()); },
         [](SceneObject& o, const Value& v) {
             Vec3 r;
             auto e = decode(v, r);
             if (e.empty()) o.setEulerAngles(r);
             return e;
         },
         true},
        {"scale", [](const SceneObject& o) { return Codec<Vec3>::encode(o.localScale()); },
         [](SceneObject& o, const Value& v) {
             // This row leaves movesObject false, so writing a scale raises no scripted move,
             // unlike the three pose fields above.
             Vec3 s;
             auto e = decode(v, s);
             if (e.empty()) o.setLocalScale(s);
             return e;
         }},
    }};
    return table;
}

} // namespace

// Exact, case-sensitive match; null when no field has that name.
const ObjectField* findObjectField(std::string_view name) {
    for (const auto& f : fields())
        if (name == f.name) return &f;
    return nullptr;
}

std::string objectFieldNames() {
    std::string out;
    for (const auto& f : fields()) out += (out.empty() ? "" : ", ") + std::string(f.name);
    return out;
}

} // namespace sc
