#pragma once
// The steps a driver script may use, by key. The runtime's own steps (load,
// frames, seconds, click, slide, toggle, call, set, activate, key, move, query,
// state, pref, quit, crash) are present from the first use; other libraries add
// theirs from their registerTypes(), with the handler beside its code:
//
//   // in DriveStep.cpp
//   const sc::StepHandler driveStep{
//       .key = "drive",
//       .check = [](const sc::Value& arg) { return sc::checkStepObject(arg, {...}); },
//       .run = [](sc::StepContext& ctx) { ... ctx.frame(); ... },
//   };
//   void addDriveStep(sc::StepRegistry& registry) { registry.add(driveStep); }
//
// The order steps are added in is the order --help and error messages list them.
//
// Process-wide metadata like the type registry; no run state lives here.
#include <string>
#include <string_view>
#include <vector>

#include "platform/driver/StepHandler.h"

namespace sc {

class StepRegistry {
public:
    static StepRegistry& instance();

    // A later handler with the same key replaces the earlier one.
    void add(StepHandler handler);
    const StepHandler* find(std::string_view key) const;
    // Every key, in the order added (for error messages).
    std::vector<std::string> keys() const;

private:
    StepRegistry();
    std::vector<StepHandler> handlers_;
};

// Adds a step when the program starts: for a test's own steps, in its sources.
struct StepRegistration {
    explicit StepRegistration(StepHandler handler) { StepRegistry::instance().add(std::move(handler)); }
};

} // namespace sc
