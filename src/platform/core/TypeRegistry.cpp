/*
 * Keeps the process-wide list of component types, searched linearly by scene name, and turns
 * compiler type names into readable ones.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Fields.h"
#include "platform/core/TypeInfo.h"

namespace sc {

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(TypeInfo& type) {
    type.registered = true;
    for (auto*& t : types_)
        if (t->name == type.name) {
            // A repeated name replaces the earlier entry in place. Only the pointer is kept, so
            // the TypeInfo must outlive its use here.
            t = &type;
            return;
        }
    types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const auto* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const { return {types_.begin(), types_.end()}; }

std::string demangledName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(mangled);
}

} // namespace sc
