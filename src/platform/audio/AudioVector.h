#pragma once
// A point or direction for the audio layer, in world units. The audio layer does not
// convert axes: positions and the listener's orientation are handed to OpenAL as they
// are (OpenAL's default listener looks down -z with +y up).
#include <cmath>

namespace sc {

struct AudioVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const AudioVector&) const = default;
};

inline float audioDistance(const AudioVector& a, const AudioVector& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace sc
