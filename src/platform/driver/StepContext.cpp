/*
 * Gives a running step its access to the driver, the run and the scene. Frames, key presses, dumps
 * and ending the run are passed on to the driver, while lookups are done here and throw
 * ScriptError through fail() instead of returning null. A handler can therefore use what a lookup
 * returns without testing it.
 */
#include "platform/driver/StepContext.h"

#include "platform/core/Component.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/driver/Driver.h"
#include "platform/driver/ScriptError.h"

namespace sc {

// The registry's own lookup goes first, so the full names are scanned only when it finds nothing.
// Null means that neither matched.
const TypeInfo* findComponentType(std::string_view name) {
    const TypeRegistry& registry = TypeRegistry::instance();
    if (const TypeInfo* t = registry.find(name)) return t;
    for (const TypeInfo* t : registry.all())
        if (t->fullName == name) return t;
    return nullptr;
}

// The resolver keeps a reference to this run's world, so the context must not outlive it.
StepContext::StepContext(Driver& driver, size_t index, std::string key, const Value& arg)
    : driver_(driver), index_(index), key_(std::move(key)), arg_(arg), resolver_(driver.run().world()) {}

Run& StepContext::run() { return driver_.run(); }
Log& StepContext::log() { return driver_.run().log(); }

// An argument that is no object, such as the 3 of {"frames": 3}, fails with the same message as a
// missing key.
Value StepContext::member(std::string_view name) const {
    if (arg_.isObject())
        if (auto v = arg_.get(name)) return *v;
    fail("missing key \"" + std::string(name) + "\"");
}

bool StepContext::frame() { return driver_.frame(); }
bool StepContext::ended() const { return driver_.ended(); }
void StepContext::pressForNextFrame(Key key) { driver_.pressForNextFrame(key); }

SceneObject& StepContext::object(std::string_view path) {
    Ref<SceneObject> ref = run().world().findByPath(path);
    SceneObject* o = ref.get();
    if (!o) {
        // Naming the active scene shows whether the path is wrong or its scene is not loaded yet.
        std::string scene = run().activeSceneName();
        fail("no object at path \"" + std::string(path) +
             "\" (active scene: " + (scene.empty() ? "none yet" : "\"" + scene + "\"") + ")");
    }
    return *o;
}

Component& StepContext::component(SceneObject& object, std::string_view typeName) {
    const TypeInfo* type = findComponentType(typeName);
    if (!type) fail("unknown component type \"" + std::string(typeName) + "\"");
    if (Component* c = object.getComponent(*type)) return *c;
    // No return follows because fail() never returns.
    fail("object \"" + object.path() + "\" has no " + std::string(typeName));
}

void StepContext::dump(const std::string& valueJson) { driver_.writeDump(index_, key_, arg_, valueJson); }

void StepContext::fail(const std::string& what) const { throw ScriptError(what); }

void StepContext::quit() { driver_.quit(); }
void StepContext::crash() { driver_.crash(); }

} // namespace sc
