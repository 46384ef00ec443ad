#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace sc {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": sample rate must be positive");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": channels must be 1 or 2");
    if (samples_.size() % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("AudioClip \"" + name_ +
                                    "\": sample count is not a whole number of frames");
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, int sampleRate, int channels,
                                                 std::vector<std::int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

} // namespace sc
