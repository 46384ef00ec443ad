/*
 * Registers the rescue results panel and binds its timer and health bar after the shared fields
 * from describeResults.
 */
#include "play/rescue/RescueResults.h"

#include "platform/core/Run.h"

template <> void sc::registerType<RescueResults>() { sc::addType<RescueResults>("RescueResults"); }

void RescueResults::describe(sc::Fields<RescueResults>& f) {
    describeResults(f);
    f.field("timer", &RescueResults::timer).field("healthBar", &RescueResults::healthBar);
}
