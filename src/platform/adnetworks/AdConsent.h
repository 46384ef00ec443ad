#pragma once
// The player's answer to whether ads may be personalised, kept in the preference store
// under a key of the runtime's own ("sc_personalised_ads": 1 yes, 0 no; absent: not
// answered yet). Until an answer is stored, the ad clients treat ads as not personalised.
#include <optional>

namespace sc {

class PreferenceStore;

class AdConsent {
public:
    static constexpr const char* key = "sc_personalised_ads";

    // The stored answer; none when the player has not answered (or the value is not 0 or 1).
    static std::optional<bool> read(const PreferenceStore& store);
    // Stores the answer and saves the store at once.
    static void write(PreferenceStore& store, bool personalised);
};

} // namespace sc
