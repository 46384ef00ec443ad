/*
 * Switches a log from console output to capture, the same way for new and existing logs.
 */
#include "testsupport/QuietLog.h"

namespace testsupport {

QuietLog::QuietLog() { quiet(*this); }

sc::Log& quiet(sc::Log& log) {
    log.setConsole(false);
    log.setCapture(true);
    return log;
}

} // namespace testsupport
