#include "platform/audio/OpenAlOutput.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace sc {

namespace {

// OpenAL Soft starts every backend it was built with (PulseAudio, ALSA, ...) on the
// first call into the library, whichever device is then opened: PulseAudio's start
// connects to (or spawns) a sound server. For a loopback device this pins the list to
// the null backend for that first call and restores the variable afterwards. The
// library reads it only once per process, so a process whose first device is a
// loopback one keeps only the null backend: a later playback device in the same
// process opens "No Output". Headless runs and tests never want another.
class DriversPinnedToNull {
public:
    DriversPinnedToNull() {
        if (const char* old = std::getenv("ALSOFT_DRIVERS")) previous_ = old;
        setenv("ALSOFT_DRIVERS", "null", 1);
    }
    ~DriversPinnedToNull() {
        if (previous_)
            setenv("ALSOFT_DRIVERS", previous_->c_str(), 1);
        else
            unsetenv("ALSOFT_DRIVERS");
    }
    DriversPinnedToNull(const DriversPinnedToNull&) = delete;
    DriversPinnedToNull& operator=(const DriversPinnedToNull&) = delete;

private:
    std::optional<std::string> previous_;
};

// The game mixes its sounds straight to the output, through no effect slots. OpenAL Soft
// 1.19 makes 256 voices with every context, each with two auxiliary sends unless told
// otherwise; without sends they take 7.5 MiB instead of 8.3.
constexpr ALCint kNoSends[] = {ALC_MAX_AUXILIARY_SENDS, 0};

ALenum formatOf(const AudioClip& clip) {
    return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

} // namespace

void OpenAlOutput::CloseDevice::operator()(ALCdevice_struct* device) const { alcCloseDevice(device); }

void OpenAlOutput::DestroyContext::operator()(ALCcontext_struct* context) const {
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
}

void OpenAlOutput::suspend(bool suspended) {
    if (loopback_ || !alcIsExtensionPresent(device_.get(), "ALC_SOFT_pause_device")) return;
    auto fn = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
        alcGetProcAddress(device_.get(), suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) fn(device_.get());
}

namespace {

bool backendQuiet = false;

// Points the standard error stream at /dev/null for its lifetime, when asked.
class MutedStderr {
public:
    explicit MutedStderr(bool mute) {
        if (!mute) return;
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) restore();
        if (null >= 0) ::close(null);
    }
    ~MutedStderr() { restore(); }
    MutedStderr(const MutedStderr&) = delete;
    MutedStderr& operator=(const MutedStderr&) = delete;

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
};

} // namespace

void OpenAlOutput::setBackendQuiet(bool quiet) { backendQuiet = quiet; }

std::unique_ptr<OpenAlOutput> OpenAlOutput::openPlayback(const std::string& deviceName, std::string& error) {
    DevicePtr device;
    {
        const MutedStderr muted(backendQuiet);
        device.reset(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
    }
    if (!device) {
        error = "no such device or no sound card";
        return nullptr;
    }
    const ALCint attributes[] = {kNoSends[0], kNoSends[1], 0};
    ContextPtr context(alcCreateContext(device.get(), attributes));
    if (!context) {
        error = "the device refused a context (ALC error " + std::to_string(alcGetError(device.get())) + ")";
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device.get(), ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenAlOutput>(
        new OpenAlOutput(std::move(device), std::move(context), false, rate));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int sampleRate, std::string& error) {
    DevicePtr device;
    {
        DriversPinnedToNull pinned;
        device.reset(alcLoopbackOpenDeviceSOFT(nullptr));
    }
    if (!device) {
        error = "OpenAL Soft has no loopback device";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                                 // Linear output: gains in tests read back as set.
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, kNoSends[0], kNoSends[1], 0};
    if (!alcIsRenderFormatSupportedSOFT(device.get(), sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot render stereo float at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    ContextPtr context(alcCreateContext(device.get(), attributes));
    if (!context) {
        error = "the loopback device refused a context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlOutput>(
        new OpenAlOutput(std::move(device), std::move(context), true, sampleRate));
}

OpenAlOutput::OpenAlOutput(DevicePtr device, ContextPtr context, bool loopback, int sampleRate)
    : device_(std::move(device)), context_(std::move(context)), loopback_(loopback), sampleRate_(sampleRate) {
    if (const ALCchar* name = alcGetString(device_.get(), ALC_DEVICE_SPECIFIER)) deviceName_ = name;
    bind();
    // Attenuation is computed by AudioDevice; OpenAL only pans.
    alDistanceModel(AL_NONE);
}

OpenAlOutput::~OpenAlOutput() {
    bind();
    for (const auto& [source, use] : sources_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    if (!freeSources_.empty())
        alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
    for (const BufferEntry& entry : buffers_) alDeleteBuffers(1, &entry.buffer);
}

void OpenAlOutput::bind() const {
    if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
}

OpenAlOutput::SourceId OpenAlOutput::acquireSource() {
    bind();
    SourceId source = 0;
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
    }
    sources_[source] = SourceUse{};
    return source;
}

void OpenAlOutput::detach(SourceId source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    sources_.erase(source);
    freeSources_.push_back(source);
}

void OpenAlOutput::releaseSource(SourceId source) {
    if (!sources_.contains(source)) return;
    bind();
    detach(source);
}

void OpenAlOutput::retireSource(SourceId source) {
    auto it = sources_.find(source);
    if (it != sources_.end()) it->second.retired = true;
}

std::uint32_t OpenAlOutput::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    for (const BufferEntry& entry : buffers_)
        if (entry.key == clip.get() && !entry.clip.expired()) return entry.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The library copies them: a clip that can make its samples again then frees ours.
    clip->copySamplesOut([&](std::span<const std::int16_t> samples) {
        alBufferData(buffer, formatOf(*clip), samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     clip->sampleRate());
    });
    buffers_.push_back({clip, clip.get(), buffer});
    return buffer;
}

void OpenAlOutput::start(SourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    auto it = sources_.find(source);
    if (it == sources_.end() || !clip) return;
    bind();
    alSourceStop(source);
    if (it->second.clip != clip) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
        it->second.clip = clip;
    }
    it->second.retired = false;
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

void OpenAlOutput::stop(SourceId source) {
    bind();
    alSourceStop(source);
}

void OpenAlOutput::pause(SourceId source) {
    bind();
    alSourcePause(source);
}

void OpenAlOutput::resume(SourceId source) {
    bind();
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlOutput::setLooping(SourceId source, bool loop) {
    bind();
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::setGain(SourceId source, float gain) {
    bind();
    alSourcef(source, AL_GAIN, std::max(0.0f, gain));
}

void OpenAlOutput::setPitch(SourceId source, float pitch) {
    bind();
    alSourcef(source, AL_PITCH, std::max(0.01f, pitch));
}

void OpenAlOutput::setPosition(SourceId source, const Vec3& p) {
    bind();
    alSource3f(source, AL_POSITION, p.x, p.y, p.z);
}

void OpenAlOutput::setListener(const Vec3& position, const Vec3& forward, const Vec3& up, float gain) {
    bind();
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenAlOutput::render(std::int64_t frames) {
    rendered_.assign(static_cast<size_t>(std::max<std::int64_t>(0, frames)) * 2, 0.0f);
    if (!loopback_ || frames <= 0) return;
    bind();
    // Rendered in slices so a long frame never asks for one huge mix.
    constexpr std::int64_t kSlice = 4096;
    for (std::int64_t done = 0; done < frames; done += kSlice) {
        const auto count = static_cast<ALCsizei>(std::min(kSlice, frames - done));
        alcRenderSamplesSOFT(device_.get(), rendered_.data() + done * 2, count);
    }
}

void OpenAlOutput::collect() {
    bind();
    std::vector<SourceId> finished;
    for (const auto& [source, use] : sources_) {
        if (!use.retired) continue;
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) finished.push_back(source);
    }
    for (SourceId source : finished) detach(source);
    std::erase_if(buffers_, [](const BufferEntry& entry) {
        if (!entry.clip.expired()) return false;
        alDeleteBuffers(1, &entry.buffer);
        return true;
    });
}

} // namespace sc
