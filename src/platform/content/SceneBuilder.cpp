/*
 * Turns a parsed scene into objects and components of the world in two passes that share the
 * builder's state. The first pass walks the object tree, creating objects and components,
 * recording ids and queueing components that have fields; the second decodes the queued fields.
 * During the second pass the decoders call back into the builder, to look up ids and to record the
 * assets they meet. Content problems go to the report and do not stop the rest of the build, so a
 * caller learns of them there and not from the returned list.
 */
#include "platform/content/SceneBuilder.h"

#include <optional>

#include "platform/content/ContentReport.h"
#include "platform/core/Codec.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace sc {

SceneBuilder::SceneBuilder(World& world, ContentReport& report, std::string file)
    : world_(world), report_(report), file_(std::move(file)) {}

void SceneBuilder::error(const std::string& place, const std::string& what) {
    report_.error(file_, place, what);
}

std::string SceneBuilder::placeOf(const SceneObject& o) const { return "object \"" + o.path() + "\""; }

// An unknown id gives an empty Ref, which decodeObjectRef reports as unresolved. The answer is
// complete only after the first pass, when ids_ holds the ids of the whole file.
Ref<SceneObject> SceneBuilder::resolveObject(std::string_view id) {
    auto it = ids_.find(id);
    return it == ids_.end() ? Ref<SceneObject>() : it->second;
}

// Decoders call this without knowing which field they serve, so the place comes from fieldPlace_,
// which setFields fills before each set. The asset is only recorded here, not opened.
void SceneBuilder::useAsset(std::string_view path, AssetDecoder decode, size_t maxBytes) {
    assets_.push_back({fieldPlace_, std::string(path), decode, maxBytes});
}

const TypeInfo* SceneBuilder::findType(std::string_view name) {
    // Scenes repeat a few types many times; the registry is a plain list.
    auto it = types_.find(name);
    // A failed lookup is cached too, as null, so a type name that is unknown is searched for once
    // however many components use it.
    if (it != types_.end()) return it->second;
    const TypeInfo* t = TypeRegistry::instance().find(name);
    types_.emplace(name, t);
    return t;
}

// Returns the objects with each parent before its children, the order in which they were created.
// A root of the wrong form gives an empty list and leaves the world untouched.
std::vector<Ref<SceneObject>> SceneBuilder::build(const Value& root) {
    order_.clear();
    pending_.clear();
    ids_.clear();
    assets_.clear();
    if (!root.isObject()) {
        error("", "expected {\"objects\": [...]}, got " + std::string(Value::kindName(root.kind())));
        return {};
    }
    std::optional<Value> objects;
    root.forEach([&](std::string_view key, const Value& v) {
        if (key == "objects")
            objects = v;
        else
            error("", "unknown key \"" + std::string(key) + "\" (a scene has only \"objects\")");
    });
    if (!objects) {
        error("", "no \"objects\" list");
        return {};
    }
    if (!objects->isArray()) {
        error("objects", "expected an array, got " + std::string(Value::kindName(objects->kind())));
        return {};
    }
    size_t i = 0;
    // The empty parent marks a top-level object. The counter also advances past entries that are
    // refused, so a reported "objects[2]" is the third entry of the file's list.
    objects->forEachElement([&](const Value& v) { buildObject(v, {}, i++); });
    // Fields wait until the whole tree exists; set any earlier, a ref to an object further down
    // the file would not resolve.
    for (const auto& p : pending_) setFields(p);
    // The queue holds raw component pointers and values of the caller's document, neither of which
    // may be kept past this call.
    pending_.clear();
    return std::move(order_);
}

// Creates one object, applies its own keys, then its components, and then recurses into its
// children. An entry that is not an object is dropped before anything is created, and its whole
// subtree goes with it.
void SceneBuilder::buildObject(const Value& v, Ref<SceneObject> parent, size_t slot) {
    // Places are spelled out only when something is wrong.
    auto slotPlace = [&] {
        // Gives "objects[2]" at the top level and, for the second child of A, "object \"A\",
        // children[1]".
        SceneObject* p = parent.get();
        std::string s = (p ? "children[" : "objects[") + std::to_string(slot) + "]";
        return p ? placeOf(*p) + ", " + s : s;
    };
    if (!v.isObject()) {
        error(slotPlace(), "expected an object, got " + std::string(Value::kindName(v.kind())));
        return;
    }
    // The keys are gathered first and applied afterwards in a fixed order, so their order in the
    // file does not matter. Unknown ones are held back as well, because their report names the
    // object's path and the object does not exist yet.
    std::optional<Value> id, name, tag, active, position, rotation, scale, components, children;
    std::vector<std::string_view> unknown;
    v.forEach([&](std::string_view key, const Value& x) {
        if (key == "name")
            name = x;
        else if (key == "components")
            components = x;
        else if (key == "children")
            children = x;
        else if (key == "position")
            position = x;
        else if (key == "rotation")
            rotation = x;
        else if (key == "scale")
            scale = x;
        else if (key == "id")
            id = x;
        else if (key == "tag")
            tag = x;
        else if (key == "active")
            active = x;
        else
            unknown.push_back(key);
    });

    // A missing or non-string name does not cost the object: it is built under this default, and
    // its children and components still load. The report then uses the slot, since a path ending
    // in "New Object" would not help to find it.
    std::string objectName = "New Object";
    bool nameOk = name && name->isString();
    if (nameOk) objectName = std::string(name->string());
    SceneObject& o = world_.buildObject(std::move(objectName), parent);
    order_.push_back(o.ref());
    if (!nameOk)
        error(slotPlace(), name ? "\"name\" must be a string, got " + name->toJson()
                                : std::string("no \"name\" (built as \"New Object\")"));
    auto place = [&] { return placeOf(o); };
    for (auto key : unknown) error(place(), "unknown key \"" + std::string(key) + "\"");

    if (id) {
        if (!id->isString()) {
            error(place(), "\"id\" must be a string, got " + id->toJson());
        } else {
            // emplace keeps the first entry. If two objects have the id "door", both are built,
            // but each ref to "door" reaches the first. The key is a view and not a copy, so the
            // document must outlive the lookups.
            auto [it, fresh] = ids_.emplace(id->string(), o.ref());
            if (!fresh) {
                SceneObject* first = it->second.get();
                error(place(), "duplicate id \"" + std::string(id->string()) + "\" (already the id of " +
                                   (first ? placeOf(*first) : std::string("another object")) +
                                   "; refs keep pointing there)");
            }
        }
    }
    if (tag) {
        if (tag->isString())
            o.setTag(std::string(tag->string()));
        else
            error(place(), "\"tag\" must be a string, got " + tag->toJson());
    }
    if (active) {
        if (active->isBool())
            o.setActive(active->boolean()); // only records the flag while building
        else
            error(place(), "\"active\" must be true or false, got " + active->toJson());
    }
    // Shared by the three decodes below. Each setter runs only when decode returned an empty
    // message, so a value left over from an earlier key never reaches the object, which keeps its
    // own default.
    Vec3 vec;
    if (position) {
        if (auto e = Codec<Vec3>::decode(*position, vec, *this); e.empty())
            o.setLocalPosition(vec);
        else
            error(place(), "position: " + e);
    }
    if (rotation) {
        if (auto e = Codec<Vec3>::decode(*rotation, vec, *this); e.empty())
            o.setLocalRotation(Quat::fromEuler(vec));
        else
            error(place(), "rotation (Euler degrees): " + e);
    }
    if (scale) {
        if (auto e = Codec<Vec3>::decode(*scale, vec, *this); e.empty())
            o.setLocalScale(vec);
        else
            error(place(), "scale: " + e);
    }
    if (components) {
        if (components->isArray())
            buildComponents(o, *components);
        else
            error(place(),
                  "\"components\" must be an array, got " + std::string(Value::kindName(components->kind())));
    }
    if (children) {
        if (!children->isArray()) {
            error(place(),
                  "\"children\" must be an array, got " + std::string(Value::kindName(children->kind())));
            return;
        }
        // The parent is already in order_ at this point, so the recursion adds children after it.
        Ref<SceneObject> self = o.ref();
        size_t i = 0;
        children->forEachElement([&](const Value& c) { buildObject(c, self, i++); });
    }
}

// Creates the components of one object in list order and applies "enabled"; the other keys wait in
// pending_. A component with only "type" and "enabled" has size 2, which is not above 2, and is
// not queued; one with "type" and "speed" has size 2, which is above 1, and is. A refused entry is
// skipped but still counts in the index, so places match the file.
void SceneBuilder::buildComponents(SceneObject& o, const Value& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Value c = list.at(i);
        auto place = [&] { return placeOf(o) + ", components[" + std::to_string(i) + "]"; };
        if (!c.isObject()) {
            error(place(), "expected an object, got " + std::string(Value::kindName(c.kind())));
            continue;
        }
        std::optional<Value> type = c.get("type");
        if (!type || !type->isString()) {
            error(place(),
                  type ? "\"type\" must be a string, got " + type->toJson() : std::string("no \"type\""));
            continue;
        }
        const TypeInfo* info = findType(type->string());
        if (!info) {
            error(place(), "unknown component type \"" + std::string(type->string()) + "\"");
            continue;
        }
        // A registered type without a create function can be named but not built, so it must be
        // stopped before buildComponent.
        if (!info->create) {
            error(place(), "component type \"" + info->name + "\" cannot be created (it is abstract)");
            continue;
        }
        Component& comp = world_.buildComponent(o, *info);
        if (std::optional<Value> enabled = c.get("enabled")) {
            if (enabled->isBool())
                comp.setEnabled(enabled->boolean()); // only records the flag while building
            else
                error(place() + " (" + info->name + ")",
                      "\"enabled\" must be true or false, got " + enabled->toJson());
        }
        // Two keys mean the component has no fields to set.
        if (c.size() > (c.get("enabled") ? 2u : 1u)) pending_.push_back({&comp, c, i});
    }
}

// Runs in the second pass, once for each queued component. A return inside the forEach callback
// ends only the current key, so one bad field does not stop those after it.
void SceneBuilder::setFields(const PendingFields& p) {
    Component& comp = *p.component;
    const TypeInfo& info = comp.type();
    auto place = [&] {
        return placeOf(comp.object()) + ", components[" + std::to_string(p.index) + "] (" + info.name + ")";
    };
    p.json.forEach([&](std::string_view key, const Value& v) {
        // buildComponents has already used these two; without this test they would be reported as
        // unknown fields.
        if (key == "type" || key == "enabled") return;
        const FieldEntry<Component>* f = info.fields.find(key);
        if (!f) {
            error(place(), "unknown field \"" + std::string(key) + "\"");
            return;
        }
        // Must be set before the call to set, because useAsset copies it while the field is being
        // decoded.
        fieldPlace_ = place() + ", field \"" + std::string(key) + "\"";
        std::string e = f->set(comp, v, *this);
        if (!e.empty()) error(fieldPlace_, e);
    });
}

} // namespace sc
