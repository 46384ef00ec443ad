/*
 * Reports a broken invariant to the installed hook, if there is one, then prints and aborts; a
 * hook that returns does not prevent the abort.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace sc {

namespace {
std::mutex hookMutex;
AssertHook& hook() {
    static AssertHook h;
    return h;
}
} // namespace

void setAssertHook(AssertHook h) {
    std::lock_guard lock(hookMutex);
    hook() = std::move(h);
}

void assertFailed(const char* file, int line, const std::string& message) {
    AssertHook h;
    {
        // Copied under the lock but called outside it, so a hook may itself call setAssertHook.
        std::lock_guard lock(hookMutex);
        h = hook();
    }
    if (h) h(file, line, message);
    std::fprintf(stderr, "assertion failed at %s:%d: %s\n", file, line, message.c_str());
    std::abort();
}

} // namespace sc
