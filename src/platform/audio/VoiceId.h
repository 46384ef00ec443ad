#pragma once
// Handle of one voice (an audio source) of an AudioDevice: a slot index and the
// generation that slot had when the voice was made. Destroying a voice bumps its
// slot's generation, so an old handle reads as none. Generation 0 is never used:
// a default VoiceId is none.
#include <cstdint>

namespace sc {

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

} // namespace sc
