#pragma once
// One random stream per simulated network, seeded from the run's seed and the network's name,
// so one network's draws never shift another's. Every load request draws exactly one number,
// at the moment it is issued, so the same calls with the same seed fill the same way.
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

private:
    std::mt19937_64 engine_;
};

} // namespace sc
