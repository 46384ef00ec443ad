#include "play/rescue/RescueResults.h"

#include "platform/core/Run.h"

static const sc::Registration<RescueResults> registration{"RescueResults"};

void RescueResults::describe(sc::Fields<RescueResults>& f) {
    describeResults(f);
    f.field("timer", &RescueResults::timer).field("healthBar", &RescueResults::healthBar);
}
