/*
 * Binds the yard panel's two sources on top of the shared result fields and works out its health
 * share.
 */
#include "play/objectives/YardResults.h"

#include "platform/core/Run.h"

template <> void sc::registerType<YardResults>() { sc::addType<YardResults>("YardResults"); }

void YardResults::describe(sc::Fields<YardResults>& f) {
    describeResults(f);
    f.field("clock", &YardResults::clock).field("health", &YardResults::health);
}

float YardResults::healthLeft() const {
    const float total = health->getTotalHealth();
    // A total of 0 or less reports 0 rather than dividing.
    return total > 0 ? health->getHealth() / total : 0;
}
