#pragma once
// A problem with a driver script: a file that is not a script (bad JSON, an
// unknown step, a missing or wrongly typed key) or a step that cannot run (an
// unknown path, a component the object lacks). The message says what is wrong;
// the driver adds the file and the step number when it reports it. Control
// characters in it (a NUL in a scene name) are written escaped: the message is
// read back through what(), where a NUL would end it.
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"

namespace sc {

class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(Log::escapeControls(what)) {}
};

} // namespace sc
