/*
 * Holds a clip's samples and, when there is a recipe, frees them and makes them again behind a
 * const interface. The public methods that touch the samples take lock_ and then call the helpers
 * ending in Held, which rely on it and must not lock again. released_ tells freed samples from a
 * clip that simply has none.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

namespace sc {

// Members are initialized in declaration order, so frames_ reads the size before the vector is
// moved into samples_. Zero channels is caught there because the division comes before the checks
// in the body.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples,
                     Recipe recipe)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels),
      frames_(channels == 0 ? 0 : static_cast<std::int64_t>(samples.size()) / channels),
      recipe_(std::move(recipe)), samples_(std::move(samples)) {
    if (sampleRate_ <= 0)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": sample rate must be positive");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("AudioClip \"" + name_ + "\": channels must be 1 or 2");
    if (samples_.size() % static_cast<size_t>(channels_) != 0)
        throw std::invalid_argument("AudioClip \"" + name_ +
                                    "\": sample count is not a whole number of frames");
}

std::shared_ptr<const AudioClip> AudioClip::make(std::string name, int sampleRate, int channels,
                                                 std::vector<std::int16_t> samples, Recipe recipe) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples),
                                             std::move(recipe));
}

void AudioClip::makeSamplesHeld() const {
    if (!released_) return;
    std::vector<std::int16_t> made = recipe_();
    // frames_ was fixed at construction, so another size would contradict it. released_ is still
    // true after the throw, and the next request runs the recipe again.
    if (static_cast<std::int64_t>(made.size()) != frames_ * channels_)
        throw std::logic_error("AudioClip \"" + name_ + "\": its recipe made another number of samples");
    samples_ = std::move(made);
    released_ = false;
}

void AudioClip::releaseSamplesHeld() const {
    if (!recipe_ || released_) return;
    released_ = true;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<std::int16_t>().swap(samples_);
}

std::span<const std::int16_t> AudioClip::samples() const {
    std::lock_guard<std::mutex> hold(lock_);
    makeSamplesHeld();
    return samples_;
}

void AudioClip::copySamplesOut(const std::function<void(std::span<const std::int16_t>)>& copy) const {
    std::lock_guard<std::mutex> hold(lock_);
    makeSamplesHeld();
    // Runs with the non-recursive lock_ held, so the callback must not ask this clip for its
    // samples.
    copy(samples_);
    releaseSamplesHeld();
}

void AudioClip::releaseSamples() const {
    std::lock_guard<std::mutex> hold(lock_);
    releaseSamplesHeld();
}

bool AudioClip::holdsSamples() const {
    std::lock_guard<std::mutex> hold(lock_);
    return !released_;
}

} // namespace sc
