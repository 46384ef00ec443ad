#pragma once
// The log tests give their run: it prints nothing and keeps every line for the test to
// read (count, capturedTexts).
#include "platform/log/Log.h"

namespace testsupport {

class QuietLog : public sc::Log {
public:
    QuietLog();
};

// Turns an existing log quiet and returns it, for fixtures that must construct the
// run in their member initialisers: `run(testsupport::quiet(log))`.
sc::Log& quiet(sc::Log& log);

} // namespace testsupport
