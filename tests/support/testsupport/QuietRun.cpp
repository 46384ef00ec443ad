/*
 * Builds the run on its own log, then gives it temporary preferences that report to that log.
 */
#include "testsupport/QuietRun.h"

#include "platform/prefs/PreferenceStore.h"

namespace testsupport {

QuietRun::QuietRun(sc::RunConfig config) : run(log, config) {
    run.setPreferences(sc::PreferenceStore::openTemporary(log));
}

} // namespace testsupport
