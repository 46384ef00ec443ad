#pragma once
// The steps a driver script may use, by key. The runtime's own steps (load,
// frames, seconds, click, slide, toggle, call, set, activate, key, move, query,
// state, pref, quit, crash) are present from the first use; other libraries add
// theirs with a registration object beside their code, linked whole into the
// executable like component registrations:
//
//   // in DriveStep.cpp
//   static const sc::StepRegistration driveStep{{
//       .key = "drive",
//       .check = [](const sc::Value& arg) { return sc::checkStepObject(arg, {...}); },
//       .run = [](sc::StepContext& ctx) { ... ctx.frame(); ... },
//   }};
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

struct StepRegistration {
    explicit StepRegistration(StepHandler handler) { StepRegistry::instance().add(std::move(handler)); }
};

} // namespace sc
