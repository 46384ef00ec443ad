#pragma once
// One random stream per simulated network, seeded from the run's seed and the network's name,
// so one network's draws never shift another's. Every load request draws exactly one number,
// at the moment it is issued, so the same calls with the same seed fill the same way.
#include "platform/adnetworks/AdNetworkSettings.h"

#include <cstdint>
#include <random>
#include <string_view>

namespace sc {

class AdNetworkRandom {
public:
    AdNetworkRandom(std::uint64_t seed, std::string_view network);

    // Uniform in [0, 1), built from the top 53 bits so it is the same with every library.
    double uniform();
    // True with probability `fillRate`: 0 never fills, 1 always does.
    bool fills(double fillRate) { return uniform() < fillRate; }
    // How one show ends: the format's showOutcome, except that a show that would finish is
    // skipped with chance skipRate. Draws only when skipRate > 0, so a file without it
    // draws exactly as before.
    AdShowOutcome showOutcome(const AdFormatSettings& settings) {
        if (settings.showOutcome == AdShowOutcome::Finished && settings.skipRate > 0 &&
            fills(settings.skipRate))
            return AdShowOutcome::Skipped;
        return settings.showOutcome;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace sc
