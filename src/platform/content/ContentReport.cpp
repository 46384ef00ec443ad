/*
 * Joins file, place and problem with colons, leaves out an empty place with its separator, and
 * counts each line.
 */
#include "platform/content/ContentReport.h"

#include "platform/log/Log.h"

namespace sc {

void ContentReport::error(std::string_view file, std::string_view place, std::string_view what) {
    ++errors_;
    std::string line(file);
    if (!place.empty()) {
        line += ": ";
        line += place;
    }
    line += ": ";
    line += what;
    log_.error(line);
}

} // namespace sc
