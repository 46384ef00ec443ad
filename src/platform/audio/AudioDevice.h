#pragma once
// The run's audio device: voices (audio sources) by handle, one listener, and the
// clock that decides when sounds end.
//
// Two modes. Real opens a playback device through OpenAL Soft (windowed runs); when
// it cannot be opened the device logs one warning and runs silent. Silent (headless
// runs and tests) renders through OpenAL Soft's loopback device into memory, exactly
// the samples of each advance(), and never opens a sound card.
//
// Timing is the device's own, not the sound library's: advance(seconds) moves a clock
// counted in whole frames of sampleRate, and every playing sound moves with it. So a
// sound's playing state is the same in both modes and repeats exactly run after run:
// a clip of length L started at clock t is playing while the clock is before t + L
// (to one frame of sampleRate, 1/48000 s by default) and not from then on.
//
// Voices: a main clip (play restarts it, stop / pause / resume) plus any number of
// one-shots (playOneShot) that overlap each other and the main clip. isPlaying()
// reports the main clip only: one-shots do not count, and play() or a clip change do
// not cut them; stop() and destroyVoice() do. A handle of a destroyed voice reads as
// none: queries give the defaults below and changes are refused (false).
//
// Gain of a sound = (mute ? 0 : volume) * distance factor * one-shot scale, times the
// listener's gain. Distance factor: 1 up to minDistance from the listener, falling
// linearly to 0 at maxDistance. OpenAL pans mono clips by direction; stereo clips are
// not panned.
//
// Main thread only. Not covered: streaming, pitch, effects, priorities.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/SlotTable.h"
#include "platform/log/Log.h"
#include "platform/math/Vec3.h"

namespace sc {

class OpenAlOutput;

enum class AudioDeviceMode { Real, Silent };

// Names the voices of an AudioDevice in their handles, Handle<AudioVoice>; a handle from
// another device reads as none.
struct AudioVoice;

struct AudioDeviceConfig {
    AudioDeviceMode mode = AudioDeviceMode::Silent;
    // Real mode: the playback device to open; empty is the system default.
    std::string deviceName{};
    // Frames per second of the device clock and of the silent device's output.
    int sampleRate = 48000;
};

class AudioDevice {
public:
    static constexpr float kDefaultMinDistance = 1.0f;
    static constexpr float kDefaultMaxDistance = 500.0f;

    AudioDevice(const AudioDeviceConfig& config, Log& log);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The mode actually running: Silent after a failed Real open.
    AudioDeviceMode mode() const { return mode_; }
    // The sound library's name for the device; empty when there is no output at all.
    std::string outputName() const;

    // Moves the clock by the frame's unscaled delta (negative counts as 0), renders
    // that time on the silent device, and ends the sounds whose clip has run out.
    void advance(double seconds);
    // Seconds advanced so far, counted in whole frames.
    double time() const { return static_cast<double>(clockFrames_) / sampleRate_; }
    // Interleaved stereo float samples rendered by the last advance (silent device
    // only; empty on a real device).
    std::span<const float> lastRendered() const;

    Handle<AudioVoice> createVoice();
    // Stops everything the voice plays; its handle (and copies of it) then read as none.
    bool destroyVoice(Handle<AudioVoice> voice);
    bool isValid(Handle<AudioVoice> voice) const;
    size_t voiceCount() const;

    // Changing the clip stops the main clip (one-shots go on); setting the same clip
    // again changes nothing.
    bool setClip(Handle<AudioVoice> voice, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip(Handle<AudioVoice> voice) const;
    // Clamped to 0..1.
    bool setVolume(Handle<AudioVoice> voice, float volume);
    float volume(Handle<AudioVoice> voice) const; // 0 for none
    bool setLoop(Handle<AudioVoice> voice, bool loop);
    bool loop(Handle<AudioVoice> voice) const;
    bool setMute(Handle<AudioVoice> voice, bool mute);
    bool mute(Handle<AudioVoice> voice) const;
    bool setPosition(Handle<AudioVoice> voice, const Vec3& position);
    Vec3 position(Handle<AudioVoice> voice) const;
    // Distances are clamped to >= 0; a maxDistance at or below minDistance makes the
    // sound full up to minDistance and silent beyond.
    bool setMinDistance(Handle<AudioVoice> voice, float distance);
    float minDistance(Handle<AudioVoice> voice) const;
    bool setMaxDistance(Handle<AudioVoice> voice, float distance);
    float maxDistance(Handle<AudioVoice> voice) const;

    // Starts the main clip from its beginning (also when playing or paused) and
    // resumes a paused voice's one-shots. False without a clip or for a stale handle.
    bool play(Handle<AudioVoice> voice);
    // Stops the main clip and every one-shot of the voice.
    bool stop(Handle<AudioVoice> voice);
    // Holds the main clip and the one-shots where they are; isPlaying() is false while
    // paused. resume() goes on from there.
    bool pause(Handle<AudioVoice> voice);
    bool resume(Handle<AudioVoice> voice);
    // Plays `clip` once on the voice at volume * volumeScale (scale clamped to >= 0),
    // alongside whatever the voice already plays. Works on a voice without a clip.
    bool playOneShot(Handle<AudioVoice> voice, std::shared_ptr<const AudioClip> clip,
                     float volumeScale = 1.0f);

    // True from play() until the main clip ends (never ends while looping), false while
    // paused or stopped and for none.
    bool isPlaying(Handle<AudioVoice> voice) const;
    bool isPaused(Handle<AudioVoice> voice) const;
    // Seconds into the main clip (wraps when looping); 0 when not playing.
    double playbackTime(Handle<AudioVoice> voice) const;
    // One-shots still sounding on the voice.
    size_t oneShotCount(Handle<AudioVoice> voice) const;
    // The gain the device applies to the voice's main clip now (see above); 0 for none.
    float effectiveGain(Handle<AudioVoice> voice) const;

    // The application's pause: the output holds every sound where it is until resumed
    // (the device clock only moves in advance(), which a paused run does not call).
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    void setListenerPosition(const Vec3& position);
    Vec3 listenerPosition() const { return listenerPosition_; }
    // Forward and up directions; the defaults are OpenAL's: forward -z, up +y.
    void setListenerOrientation(const Vec3& forward, const Vec3& up);
    // Clamped to >= 0.
    void setListenerGain(float gain);
    float listenerGain() const { return listenerGain_; }

private:
    struct Sound;
    struct Voice;

    Voice* find(Handle<AudioVoice> voice);
    const Voice* find(Handle<AudioVoice> voice) const;
    float distanceFactor(const Voice& voice) const;
    float voiceGain(const Voice& voice) const;
    void applyGains(Voice& voice);
    void applyPosition(Voice& voice);
    void applyListener();
    bool startSound(Sound& sound, const Voice& voice, bool loop, float scale);
    void endSound(Sound& sound, bool now);
    bool advanceSound(Sound& sound, std::int64_t frames, bool loop);

    Log& log_;
    AudioDeviceMode mode_;
    int sampleRate_;
    std::unique_ptr<OpenAlOutput> output_;
    bool suspended_ = false;
    SlotTable<Voice, AudioVoice> voices_;
    double seconds_ = 0.0;
    std::int64_t clockFrames_ = 0;
    Vec3 listenerPosition_;
    Vec3 listenerForward_{0.0f, 0.0f, -1.0f};
    Vec3 listenerUp_{0.0f, 1.0f, 0.0f};
    float listenerGain_ = 1.0f;
    bool warnedNoSources_ = false;
};

} // namespace sc
