#pragma once
// Reflection without macros. A component type describes itself next to its class:
//
//   class Siren : public sc::Component {
//   public:
//       float volume = 1;
//       void Play();
//       static void describe(sc::Fields<Siren>& f) {
//           f.field("volume", &Siren::volume);
//           f.method("Play", &Siren::Play);
//       }
//   };
//   // in Siren.cpp:
//   template <> void sc::registerType<Siren>() { sc::addType<Siren>("Siren"); }   // or "Z.Siren"
//
// and its library's registerTypes() calls sc::registerType<Siren>(); the game calls every
// library's registerTypes() once, before the first run (registerGameTypes()).
//
// That one description feeds the scene loader, the content validator and the
// scripted driver. Types and their descriptions are process-wide metadata; no
// game state lives here.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace sc {

class Component;
class World;
class ValueResolver;

// Accessors of one field of an Owner (a component or a plain record).
template <class Owner> struct FieldEntry {
    std::string name;
    std::string kind; // a readable kind for errors: "int", "float", "ref SceneObject", ...
    // Returns an empty string on success, else what was wrong with the value.
    std::function<std::string(Owner&, const Value&, ValueResolver&)> set;
    std::function<std::string(const Owner&)> get; // JSON text
};

template <class Owner> struct FieldTable {
    std::vector<FieldEntry<Owner>> fields;
    const FieldEntry<Owner>* find(std::string_view name) const {
        for (const auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

enum class ArgKind { Number, String, Bool, Ref };

// A bindable operation. `bind` decodes the arguments once (at scene load or when a
// script step runs) and returns the call, which resolves its target when invoked.
struct MethodEntry {
    std::string name;
    std::vector<unsigned> kinds; // per argument: a bit set of the ArgKinds it accepts
    std::function<std::string(Component& target, std::span<const Value> args, ValueResolver& resolver,
                              std::function<void()>& out)>
        bind;
    // A one-argument form taking a number (bindFloat) or a bool (bindBool) also binds to
    // take a slider's or a toggle's new value as it is, once, when the scene is loaded:
    // the call converts the value as a scene's would be (an int form refuses 0.5) and
    // throws a SceneError when it cannot, or when the target has gone. Empty otherwise.
    std::function<std::function<void(float)>(Component& target)> bindFloat;
    std::function<std::function<void(bool)>(Component& target)> bindBool;
};

struct StaticFieldEntry {
    std::string name;
    std::string kind;
    std::function<std::string(const Value&, ValueResolver&)> set;
    std::function<std::string()> get; // JSON text
};

// Named values under a prefix; see Fields::prefixField.
struct PrefixFieldEntry {
    std::string prefix;
    std::string kind;
    std::function<std::string(const Component&, const std::string& rest)> get;
    std::function<std::string(Component&, const std::string& rest, const Value&, ValueResolver&)> set;
};

struct TypeInfo {
    std::string name;                                   // scene "type": the class name without namespace
    std::string fullName;                               // with namespace, as logs print it ("Z.GameManager")
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    FieldTable<Component> fields;
    std::vector<MethodEntry> methods;
    std::vector<StaticFieldEntry> statics;
    std::vector<PrefixFieldEntry> prefixFields;
    bool hasFrame = false; // overrides onFrame: joins the every-frame list
    // The class's own loop for a stretch of the every-frame list (FrameBatch::run<T>), set
    // when it registers; null: the pass calls its hook through the vtable.
    void (*frameBatch)(Component* const* list, size_t from, size_t to, size_t size, World& world) = nullptr;
    bool registered = false;

    // A plain field by name, or one made from a prefix field ("param:Walk").
    std::optional<FieldEntry<Component>> resolveField(std::string_view n) const {
        if (const auto* f = fields.find(n)) return *f;
        for (const auto& p : prefixFields) {
            if (n.size() <= p.prefix.size() || n.substr(0, p.prefix.size()) != p.prefix) continue;
            std::string rest(n.substr(p.prefix.size()));
            FieldEntry<Component> e;
            e.name = std::string(n);
            e.kind = p.kind;
            e.get = [get = p.get, rest](const Component& c) { return get(c, rest); };
            e.set = [set = p.set, rest](Component& c, const Value& v, ValueResolver& r) {
                return set(c, rest, v, r);
            };
            return e;
        }
        return std::nullopt;
    }

    const StaticFieldEntry* findStatic(std::string_view n) const {
        for (const auto& s : statics)
            if (s.name == n) return &s;
        return nullptr;
    }
};

// Process-wide table of registered types by scene name.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(TypeInfo& type);
    const TypeInfo* find(std::string_view name) const;
    std::vector<const TypeInfo*> all() const;

private:
    std::vector<TypeInfo*> types_;
};

} // namespace sc
