#pragma once
// Programmer errors: a broken invariant of the runtime's own API (not content).
// The message says what to do. The default hook prints it and aborts; tests may
// replace the hook (e.g. to throw) with setAssertHook.
#include <functional>
#include <string>

namespace sc {

using AssertHook = std::function<void(const char* file, int line, const std::string& message)>;

void setAssertHook(AssertHook hook);
[[noreturn]] void assertFailed(const char* file, int line, const std::string& message);

} // namespace sc

#define SC_ASSERT(cond, message)                                                                             \
    do {                                                                                                     \
        if (!(cond)) ::sc::assertFailed(__FILE__, __LINE__, (message));                                      \
    } while (0)
