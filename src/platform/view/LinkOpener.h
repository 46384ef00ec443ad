#pragma once
// Opens links in the desktop's browser for window runs: `xdg-open URL`, started with
// its argument vector (no shell, so nothing in a link is interpreted) and not waited
// for; reap() collects the ones that have ended so none stays a zombie. The platform
// services have already checked the link's scheme before it gets here.
// Covers Linux desktops with xdg-utils; where xdg-open is missing the failure is logged.
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace sc {

class Log;

class LinkOpener {
public:
    explicit LinkOpener(Log& log) : log_(log) {}
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // True when the opener was started.
    bool open(const std::string& url);
    // Collects openers that have ended, without blocking; returns the links of those
    // that ended in failure (xdg-open found no browser for them).
    std::vector<std::string> reap();

private:
    Log& log_;
    std::vector<std::pair<pid_t, std::string>> running_;
};

} // namespace sc
