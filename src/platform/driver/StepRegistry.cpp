/*
 * Keeps the step handlers in one list, in the order added, and finds them by key with a linear
 * scan.
 */
#include "platform/driver/StepRegistry.h"

#include "platform/driver/BuiltinSteps.h"

namespace sc {

StepRegistry& StepRegistry::instance() {
    static StepRegistry registry;
    return registry;
}

// Passes *this because calling instance() here would re-enter the static's initialisation.
StepRegistry::StepRegistry() { addBuiltinSteps(*this); }

void StepRegistry::add(StepHandler handler) {
    for (auto& h : handlers_)
        if (h.key == handler.key) {
            // Replacing in place keeps the step's position in the listing.
            h = std::move(handler);
            return;
        }
    handlers_.push_back(std::move(handler));
}

// The pointer is good only until the next add(), which may reallocate the list.
const StepHandler* StepRegistry::find(std::string_view key) const {
    for (const auto& h : handlers_)
        if (h.key == key) return &h;
    return nullptr;
}

std::vector<std::string> StepRegistry::keys() const {
    std::vector<std::string> out;
    for (const auto& h : handlers_) out.push_back(h.key);
    return out;
}

} // namespace sc
