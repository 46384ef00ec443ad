#pragma once
// The OpenAL Soft side of the audio layer: one device and its context, either the
// default playback device (a windowed run) or a loopback device that renders into
// memory only when asked (headless runs and tests).
//
// Covers: uploading clips (one buffer per clip, freed once no source holds the clip;
// after the upload a clip that can make its samples again frees its own copy),
// a pool of sources, starting / pausing / stopping them, gain, looping, positions and
// the listener, and rendering a loopback device's output as interleaved stereo float.
// Does not cover: timing (AudioDevice keeps its own clock, so playing states are the
// same with either device), distance attenuation (AudioDevice computes it and sets it
// as gain; OpenAL runs with distance model "none" and only pans mono sources by
// direction), streaming, effects, capture, device hot-plugging.
//
// Main thread only. Several outputs may exist at once: each call makes its own
// context current first.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/math/Vec3.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace sc {

class OpenAlOutput {
public:
    using SourceId = std::uint32_t; // an OpenAL source name; 0 is none

    // Opens a playback device by name (empty = the system default). Null and `error`
    // filled when the device or its context cannot be made.
    static std::unique_ptr<OpenAlOutput> openPlayback(const std::string& deviceName, std::string& error);
    // Process-wide: while set, what the sound libraries themselves print to the
    // standard error stream while a playback device opens (ALSA's and OpenAL's own
    // chatter about missing cards) is dropped; the caller's log still says what failed.
    static void setBackendQuiet(bool quiet);
    // Opens a loopback device rendering stereo float at `sampleRate`. It never opens a
    // sound card; see the .cpp for how the library's own start-up is kept off it too.
    static std::unique_ptr<OpenAlOutput> openLoopback(int sampleRate, std::string& error);

    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;
    ~OpenAlOutput();

    bool isLoopback() const { return loopback_; }
    const std::string& deviceName() const { return deviceName_; }
    int sampleRate() const { return sampleRate_; }

    // A stopped source from the pool; 0 when the library has no more to give.
    SourceId acquireSource();
    // Stops the source at once and returns it to the pool.
    void releaseSource(SourceId source);
    // Returns the source to the pool once it has finished playing by itself: used when
    // the device's clock says a sound has ended, so a real device still plays its tail.
    void retireSource(SourceId source);

    // Puts the clip on the source and plays it from the start.
    void start(SourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop);
    void stop(SourceId source);
    void pause(SourceId source);
    void resume(SourceId source);
    void setLooping(SourceId source, bool loop);
    void setGain(SourceId source, float gain);
    void setPitch(SourceId source, float pitch);
    void setPosition(SourceId source, const Vec3& position);
    void setListener(const Vec3& position, const Vec3& forward, const Vec3& up, float gain);

    // Loopback only: renders exactly `frames` frames; rendered() then holds them.
    void render(std::int64_t frames);
    // Interleaved stereo samples of the last render (empty on a playback device).
    std::span<const float> rendered() const { return rendered_; }

    // Holds or restarts the whole device's mixing, every source where it is (the
    // application's pause). Loopback devices only render when asked, so nothing to hold.
    void suspend(bool suspended);

    // Pools retired sources that have stopped and frees buffers of clips nobody holds.
    // Called once per frame.
    void collect();

    // Number of sources currently handed out or retiring (for tests).
    size_t sourcesInUse() const { return sources_.size(); }

private:
    struct SourceUse {
        std::shared_ptr<const AudioClip> clip; // keeps the buffer's clip alive while attached
        bool retired = false;
    };
    struct BufferEntry {
        std::weak_ptr<const AudioClip> clip;
        const AudioClip* key = nullptr;
        std::uint32_t buffer = 0;
    };

    struct CloseDevice {
        void operator()(ALCdevice_struct* device) const;
    };
    struct DestroyContext {
        void operator()(ALCcontext_struct* context) const;
    };
    using DevicePtr = std::unique_ptr<ALCdevice_struct, CloseDevice>;
    using ContextPtr = std::unique_ptr<ALCcontext_struct, DestroyContext>;

    OpenAlOutput(DevicePtr device, ContextPtr context, bool loopback, int sampleRate);
    void bind() const;
    std::uint32_t bufferFor(const std::shared_ptr<const AudioClip>& clip);
    void detach(SourceId source);

    // The context goes before the device: members are destroyed in reverse order.
    DevicePtr device_;
    ContextPtr context_;
    bool loopback_;
    int sampleRate_;
    std::string deviceName_;
    std::vector<SourceId> freeSources_;
    std::unordered_map<SourceId, SourceUse> sources_;
    std::vector<BufferEntry> buffers_;
    std::vector<float> rendered_;
};

} // namespace sc
