/*
 * Feeds the process-wide step registry this library's own steps; call order sets listing order.
 */
#include "platform/driver/DriverTypes.h"

#include "platform/driver/StepRegistry.h"

namespace sc::driver {

void registerTypes() {
    StepRegistry& steps = StepRegistry::instance();
    addAdNetworkSteps(steps);
    addAppSteps(steps);
    addDriveStep(steps);
}

} // namespace sc::driver
