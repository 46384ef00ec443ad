#pragma once
// The run's random numbers, seeded by --seed so runs repeat exactly.
#include <cstdint>
#include <random>

namespace sc {

class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void reseed(uint64_t seed) { engine_.seed(seed); }
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    // A float in [min, max].
    float range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    float value() { return range(0.0f, 1.0f); }
    uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

} // namespace sc
