/*
 * Makes the game-state component and the results step known to the runtime, the component through
 * a specialization defined beside its class.
 */
#include "framework/FrameworkTypes.h"

#include "framework/GameManager.h"
#include "platform/core/Fields.h"
#include "platform/driver/StepRegistry.h"

namespace sc {
template <> void registerType<Z::GameManager>();
} // namespace sc

namespace Z::framework {

void registerTypes() {
    sc::registerType<Z::GameManager>();
    addResultsStep(sc::StepRegistry::instance());
}

} // namespace Z::framework
