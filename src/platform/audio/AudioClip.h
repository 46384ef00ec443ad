#pragma once
// A sound held in memory: 16-bit signed PCM, mono or stereo, interleaved, at any
// sample rate. Clips are immutable once made and shared (std::shared_ptr<const
// AudioClip>) by every voice that plays them; the device uploads each clip to the
// sound library once, on first play. Clips come from WAV files (WavReader) or are
// generated in code (ClipSynth, BuiltinClips).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sc {

class AudioClip {
public:
    // Throws std::invalid_argument when the rate is not positive, channels is not 1 or
    // 2, or the sample count is not a whole number of frames: these are programming
    // errors (file input is checked by WavReader first, with file-named messages).
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    static std::shared_ptr<const AudioClip> make(std::string name, int sampleRate, int channels,
                                                 std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Number of sample frames (one sample per channel).
    std::int64_t frameCount() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    // Interleaved samples, frameCount() * channels() of them.
    std::span<const std::int16_t> samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

} // namespace sc
