#pragma once
// The run's clock. All times in seconds.
#include <cstdint>

namespace sc {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f; // one physics step
    static constexpr float maxDeltaTime = 1.0f / 3.0f;

    float deltaTime = 0;         // scaled delta of this frame
    float unscaledDeltaTime = 0; // capped at maxDeltaTime
    double time = 0;             // scaled time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0; // virtual in headless runs (advances by the fixed delta)
    double fixedTime = 0;            // scaled time of the last fixed step
    float timeScale = 1;             // the global time scale, >= 0
    uint64_t frameCount = 0;         // frames begun so far (the first frame is 1)
    double fixedAccumulator = 0;
};

} // namespace sc
