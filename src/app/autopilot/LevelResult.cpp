/*
 * Builds the report as one line of text: outcome and time first, then the reason for a loss or the
 * star count for a win.
 */
#include "app/autopilot/LevelResult.h"

#include <cstdio>

namespace sc {

std::string LevelResult::line() const {
    char buf[160];
    const char* outcome = won ? "won" : "lost";
    if (kind == Kind::Mission)
        std::snprintf(buf, sizeof buf, "objective mission: %s in %.1f s", outcome, seconds);
    else
        std::snprintf(buf, sizeof buf, "level %d (set-up %d): %s in %.1f s", level, setUp, outcome, seconds);
    // The reason is appended to a string, so the buffer does not limit its length.
    std::string text = buf;
    if (!won && !why.empty()) text += " (" + why + ")";
    if (won && stars > 0) text += ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
    return text;
}

} // namespace sc
