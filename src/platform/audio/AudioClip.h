#pragma once
// A sound held in memory: 16-bit signed PCM, mono or stereo, interleaved, at any
// sample rate. Clips are immutable once made and shared (std::shared_ptr<const
// AudioClip>) by every voice that plays them; the device uploads each clip to the
// sound library once, on first play. Clips come from WAV files (WavReader) or are
// generated in code (ClipSynth, BuiltinClips).
//
// A clip made with a recipe (the built-in ones) may let its samples go once the sound
// library holds its own copy (releaseSamples(), called by the output after an upload):
// the music alone is MiBs that would otherwise be held twice for the whole run. Asked
// for its samples again (another output, a buffer made again) it runs the recipe, which
// gives the same samples.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace sc {

class AudioClip {
public:
    // Throws std::invalid_argument when the rate is not positive, channels is not 1 or
    // 2, or the sample count is not a whole number of frames: these are programming
    // errors (file input is checked by WavReader first, with file-named messages).
    // Makes the same samples again, from any thread.
    using Recipe = std::function<std::vector<std::int16_t>()>;

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples,
              Recipe recipe = {});

    static std::shared_ptr<const AudioClip> make(std::string name, int sampleRate, int channels,
                                                 std::vector<std::int16_t> samples, Recipe recipe = {});

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Number of sample frames (one sample per channel).
    std::int64_t frameCount() const { return frames_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frameCount()) / sampleRate_; }
    // Interleaved samples, frameCount() * channels() of them, made again by the recipe
    // when they were released. The span stays valid until releaseSamples() is called;
    // an output that copies the samples away uses copySamplesOut() instead.
    std::span<const std::int16_t> samples() const;

    // Hands the samples to `copy` under the clip's lock, then frees them when the clip has
    // a recipe: for an output that keeps its own copy. A clip shared by several outputs is
    // never freed while another one copies it.
    void copySamplesOut(const std::function<void(std::span<const std::int16_t>)>& copy) const;

    // Frees the samples of a clip with a recipe; a clip without one keeps them.
    void releaseSamples() const;
    // Whether the samples are in memory now (for tests).
    bool holdsSamples() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::int64_t frames_;
    Recipe recipe_;
    // With lock_ held: the samples made again if they were freed (checked before they are
    // kept), and freed.
    void makeSamplesHeld() const;
    void releaseSamplesHeld() const;
    mutable std::mutex lock_;
    mutable std::vector<std::int16_t> samples_;
    mutable bool released_ = false;
};

} // namespace sc
