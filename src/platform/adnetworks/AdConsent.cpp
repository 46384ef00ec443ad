/*
 * Turns the stored integer into a three-state answer and back.
 */
#include "platform/adnetworks/AdConsent.h"

#include "platform/prefs/PreferenceStore.h"

namespace sc {

std::optional<bool> AdConsent::read(const PreferenceStore& store) {
    // The default -1 sends a missing key down the no-answer path.
    const int value = store.getInt(key, -1);
    if (value != 0 && value != 1) return std::nullopt;
    return value == 1;
}

void AdConsent::write(PreferenceStore& store, bool personalised) {
    store.setInt(key, personalised ? 1 : 0);
    store.save();
}

} // namespace sc
