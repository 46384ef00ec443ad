#pragma once
// What a step handler sees while its step runs: the run, the step's argument,
// and the driver's frame, key, dump and quit operations. Lookups fail the step
// (ScriptError, exit 2) with a message naming what was not found.
#include <string>
#include <string_view>

#include "platform/core/Input.h"
#include "platform/core/Value.h"
#include "platform/driver/ScenePathResolver.h"

namespace sc {

class Component;
class Driver;
class Log;
class Run;
class SceneObject;
struct TypeInfo;

class StepContext {
public:
    StepContext(Driver& driver, size_t index, std::string key, const Value& arg);

    Run& run();
    Log& log();
    size_t index() const { return index_; }
    const std::string& key() const { return key_; }
    const Value& arg() const { return arg_; }
    // A member of an object argument (the handler's check made sure it is there
    // when required); fails the step when it is missing.
    Value member(std::string_view name) const;

    // One frame, as Driver::frame. False once the run has ended.
    bool frame();
    bool ended() const;
    void pressForNextFrame(Key key);

    // The object at "Root/Child" (active scene first, then surviving objects).
    SceneObject& object(std::string_view path);
    // The first component of that registered type (scene type name or full name).
    Component& component(SceneObject& object, std::string_view typeName);
    // Resolves {"ref": PATH} in values this step decodes.
    ValueResolver& resolver() { return resolver_; }

    // Writes this step's dump line with V = valueJson (JSON text).
    void dump(const std::string& valueJson);
    [[noreturn]] void fail(const std::string& what) const;
    void quit();
    void crash();

private:
    Driver& driver_;
    size_t index_;
    std::string key_;
    Value arg_;
    ScenePathResolver resolver_;
};

// A registered component type by scene name ("Button") or full name ("Z.GameManager").
const TypeInfo* findComponentType(std::string_view name);

} // namespace sc
