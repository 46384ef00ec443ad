#pragma once
// One kind of driver step, by the key that names it in a script ({"frames": 3}
// is the step "frames" with the argument 3).
//
// `check` runs when the script is read, before the run starts, on the argument
// alone: it returns "" when the argument has the step's shape, else what is
// wrong (the reader adds the file and the step number). Everything that can be
// known without the scene belongs here — keys and their types, registered type,
// field and method names — so that a bad script fails before its first frame.
//
// `run` runs the step against the live run through a StepContext; it reports a
// problem it meets (an unknown path, a value of the wrong type) with
// StepContext::fail, which ends the script with exit code 2.
#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace sc {

class StepContext;

struct StepHandler {
    std::string key;
    std::function<std::string(const Value& arg)> check;
    std::function<void(StepContext& ctx)> run;
};

} // namespace sc
