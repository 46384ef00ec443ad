/*
 * Times sounds by its own clock: advance() turns elapsed seconds into whole device frames and
 * moves the sounds along, so they end on time with or without an output. The output, when there is
 * one, is told of the same starts, gains, positions and stops. A voice has one main sound and a
 * list of one-shots that share its volume, mute, position and pause; startSound() and endSound()
 * are where a library source is taken and given back. A handle that finds no voice changes nothing
 * and yields false or a neutral value.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/OpenAlOutput.h"

namespace sc {

// One sound being played: the main clip of a voice or one of its one-shots.
struct AudioDevice::Sound {
    std::shared_ptr<const AudioClip> clip;
    // The sound library's source playing it; 0 without output or when none was free.
    OpenAlOutput::SourceId source = 0;
    // Time into the clip in units of 1 / (device rate * clip rate) seconds, so that
    // whole device frames and whole clip frames are both exact.
    std::int64_t position = 0;
    // Factor on the voice's gain: 1 for the main clip, the caller's volumeScale for a one-shot.
    float scale = 1.0f;
    // advanceSound() and playbackTime() test this before they use clip, which is null in a main
    // sound that was never played.
    bool active = false;
};

// clip is what the next play() starts, while main.clip is what the main sound was last started
// with.
struct AudioDevice::Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool paused = false;
    Vec3 position;
    float minDistance = kDefaultMinDistance;
    float maxDistance = kDefaultMaxDistance;
    Sound main;
    std::vector<Sound> oneShots;
};

AudioDevice::AudioDevice(const AudioDeviceConfig& config, Log& log)
    : log_(log), mode_(config.mode), sampleRate_(std::max(1, config.sampleRate)) {
    std::string error;
    if (mode_ == AudioDeviceMode::Real) {
        output_ = OpenAlOutput::openPlayback(config.deviceName, error);
        if (output_) {
            log_.info("Audio: playing on \"" + output_->deviceName() + "\"");
            return;
        }
        const std::string name = config.deviceName.empty() ? "default" : config.deviceName;
        log_.warning("Audio: cannot open the sound device \"" + name + "\" (" + error + "); running silent");
        // Falls through to the loopback output below, so a device that fails to open still leaves
        // the clock running and mode_ says what was really set up.
        mode_ = AudioDeviceMode::Silent;
    }
    output_ = OpenAlOutput::openLoopback(sampleRate_, error);
    if (!output_) log_.warning("Audio: silent device without output (" + error + "); sounds are timed only");
}

AudioDevice::~AudioDevice() = default;

std::string AudioDevice::outputName() const { return output_ ? output_->deviceName() : std::string(); }

std::span<const float> AudioDevice::lastRendered() const {
    return output_ ? output_->rendered() : std::span<const float>();
}

AudioDevice::Voice* AudioDevice::find(Handle<AudioVoice> id) { return voices_.find(id); }

const AudioDevice::Voice* AudioDevice::find(Handle<AudioVoice> id) const { return voices_.find(id); }

bool AudioDevice::isValid(Handle<AudioVoice> voice) const { return find(voice) != nullptr; }

size_t AudioDevice::voiceCount() const { return voices_.count(); }

Handle<AudioVoice> AudioDevice::createVoice() { return voices_.handle(voices_.insert(Voice{})); }

bool AudioDevice::destroyVoice(Handle<AudioVoice> id) {
    Voice* voice = find(id);
    if (!voice) return false;
    // A Sound does not give its source back when it is destroyed, so this has to happen before the
    // voice is erased.
    endSound(voice->main, true);
    for (Sound& shot : voice->oneShots) endSound(shot, true);
    voices_.erase(id.index);
    return true;
}

void AudioDevice::advance(double seconds) {
    // The negated test also turns NaN into zero; once added, it would stay in seconds_ for good.
    if (!(seconds > 0.0)) seconds = 0.0;
    seconds_ += seconds;
    // From the running total, so that the frames of many small steps add up exactly.
    const auto frames = static_cast<std::int64_t>(std::llround(seconds_ * sampleRate_));
    // At 48000 Hz, three steps of 1/90 s bring the total to 533, 1067 and 1600 frames, so the
    // steps are 533, 534 and 533. Rounding each step by itself would give 1599.
    const std::int64_t step = frames - clockFrames_;
    clockFrames_ = frames;
    // The sound library plays this frame's time first; then the clock ends what ran out.
    if (output_ && output_->isLoopback()) output_->render(step);
    voices_.forEach([&](uint32_t, Voice& voice) {
        if (voice.paused) return;
        // An ended main sound stays in the voice, only inactive, while finished one-shots leave
        // the list.
        advanceSound(voice.main, step, voice.loop);
        std::erase_if(voice.oneShots, [&](Sound& shot) { return !advanceSound(shot, step, false); });
    });
    if (output_) output_->collect();
}

bool AudioDevice::advanceSound(Sound& sound, std::int64_t frames, bool loop) {
    if (!sound.active) return false;
    // A clip of 22050 frames at 44100 Hz on a 48000 Hz device has length 22050 * 48000 =
    // 1058400000. Each device frame adds 44100, so it ends after exactly 24000 device frames, half
    // a second.
    const std::int64_t length = sound.clip->frameCount() * sampleRate_;
    sound.position += frames * sound.clip->sampleRate();
    if (loop && length > 0) {
        // The remainder carries the overshoot into the next pass, so a loop keeps time even when
        // one step spans several passes.
        sound.position %= length;
        return true;
    }
    if (sound.position < length) return true;
    endSound(sound, false);
    return false;
}

bool AudioDevice::startSound(Sound& sound, const Voice& voice, bool loop, float scale) {
    sound.position = 0;
    sound.scale = scale;
    // A clip without frames never becomes active: play() still returns true, but isPlaying() says
    // false.
    sound.active = sound.clip->frameCount() > 0;
    if (!sound.active || !output_) return true;
    // A sound started again while it still has a source keeps using it, so a restart does not take
    // a second one.
    if (!sound.source) sound.source = output_->acquireSource();
    // Without a source the sound stays active and the clock ends it as usual; the warning is
    // logged once per device.
    if (!sound.source) {
        if (!warnedNoSources_)
            log_.warning("Audio: the sound library has no free sources; some sounds are timed but not heard");
        warnedNoSources_ = true;
        return true;
    }
    // Gain and position are set before the start, so that the sound begins at the right level and
    // place.
    output_->setGain(sound.source, voiceGain(voice) * scale);
    output_->setPosition(sound.source, voice.position);
    output_->start(sound.source, sound.clip, loop);
    return true;
}

// `now` stops the library's source at once (stop, destroy); otherwise the clock has
// run out and a real device may still be playing the last few milliseconds.
void AudioDevice::endSound(Sound& sound, bool now) {
    if (sound.source && output_) {
        if (now)
            output_->releaseSource(sound.source);
        else
            output_->retireSource(sound.source);
    }
    // With the id cleared, ending the sound again does not reach the output, and later gain or
    // position changes skip it.
    sound.source = 0;
    sound.active = false;
    sound.position = 0;
}

float AudioDevice::distanceFactor(const Voice& voice) const {
    const float d = Vec3::distance(voice.position, listenerPosition_);
    // With distances 10 and 110, a listener 35 away gets 1 - 25 / 100 = 0.75. The two tests leave
    // only values strictly between the limits for the division, so the divisor is positive even if
    // the limits are equal or swapped.
    if (d <= voice.minDistance) return 1.0f;
    if (d >= voice.maxDistance) return 0.0f;
    return 1.0f - (d - voice.minDistance) / (voice.maxDistance - voice.minDistance);
}

// The listener's gain is left out here, because applyListener() hands it to the output separately;
// effectiveGain() multiplies it in.
float AudioDevice::voiceGain(const Voice& voice) const {
    return voice.mute ? 0.0f : voice.volume * distanceFactor(voice);
}

// Has to follow every change to volume, mute, position or the distance limits, since the output
// holds computed gains and not the values behind them.
void AudioDevice::applyGains(Voice& voice) {
    if (!output_) return;
    const float gain = voiceGain(voice);
    if (voice.main.source) output_->setGain(voice.main.source, gain);
    for (const Sound& shot : voice.oneShots)
        if (shot.source) output_->setGain(shot.source, gain * shot.scale);
}

void AudioDevice::applyPosition(Voice& voice) {
    if (!output_) return;
    if (voice.main.source) output_->setPosition(voice.main.source, voice.position);
    for (const Sound& shot : voice.oneShots)
        if (shot.source) output_->setPosition(shot.source, voice.position);
}

void AudioDevice::applyListener() {
    if (output_) output_->setListener(listenerPosition_, listenerForward_, listenerUp_, listenerGain_);
}

bool AudioDevice::setClip(Handle<AudioVoice> id, std::shared_ptr<const AudioClip> clip) {
    Voice* voice = find(id);
    if (!voice) return false;
    // Setting the same clip again lets it play on. Another clip stops the main sound at once, but
    // the one-shots continue.
    if (voice->clip == clip) return true;
    endSound(voice->main, true);
    voice->clip = std::move(clip);
    return true;
}

std::shared_ptr<const AudioClip> AudioDevice::clip(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voice->clip : nullptr;
}

bool AudioDevice::setVolume(Handle<AudioVoice> id, float volume) {
    Voice* voice = find(id);
    if (!voice) return false;
    // std::clamp would pass NaN through, as every comparison with it is false.
    voice->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    applyGains(*voice);
    return true;
}

float AudioDevice::volume(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voice->volume : 0.0f;
}

bool AudioDevice::setLoop(Handle<AudioVoice> id, bool loop) {
    Voice* voice = find(id);
    if (!voice) return false;
    voice->loop = loop;
    // The clock reads voice.loop at each step, but the library's source has to be told. Clearing
    // it lets the clock finish the current pass before the sound ends.
    if (voice->main.source && output_) output_->setLooping(voice->main.source, loop);
    return true;
}

bool AudioDevice::loop(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice && voice->loop;
}

bool AudioDevice::setMute(Handle<AudioVoice> id, bool mute) {
    Voice* voice = find(id);
    if (!voice) return false;
    voice->mute = mute;
    applyGains(*voice);
    return true;
}

bool AudioDevice::mute(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice && voice->mute;
}

bool AudioDevice::setPosition(Handle<AudioVoice> id, const Vec3& position) {
    Voice* voice = find(id);
    if (!voice) return false;
    voice->position = position;
    applyPosition(*voice);
    // Moving the voice also changes its distance to the listener, and the fall-off is computed
    // here and sent as gain.
    applyGains(*voice);
    return true;
}

Vec3 AudioDevice::position(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voice->position : Vec3{};
}

bool AudioDevice::setMinDistance(Handle<AudioVoice> id, float distance) {
    Voice* voice = find(id);
    if (!voice) return false;
    // With zero as the first argument, std::max gives zero for NaN as well as for negative
    // distances.
    voice->minDistance = std::max(0.0f, distance);
    applyGains(*voice);
    return true;
}

float AudioDevice::minDistance(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voice->minDistance : 0.0f;
}

bool AudioDevice::setMaxDistance(Handle<AudioVoice> id, float distance) {
    Voice* voice = find(id);
    if (!voice) return false;
    voice->maxDistance = std::max(0.0f, distance);
    applyGains(*voice);
    return true;
}

float AudioDevice::maxDistance(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voice->maxDistance : 0.0f;
}

bool AudioDevice::play(Handle<AudioVoice> id) {
    Voice* voice = find(id);
    if (!voice || !voice->clip) return false;
    // Pause belongs to the whole voice, so one-shots held by it go on too, while the main sound
    // restarts from zero.
    if (voice->paused) resume(id);
    voice->main.clip = voice->clip;
    return startSound(voice->main, *voice, voice->loop, 1.0f);
}

bool AudioDevice::stop(Handle<AudioVoice> id) {
    Voice* voice = find(id);
    if (!voice) return false;
    endSound(voice->main, true);
    for (Sound& shot : voice->oneShots) endSound(shot, true);
    voice->oneShots.clear();
    // Clearing the pause lets a one-shot played after stop() be heard without a resume().
    voice->paused = false;
    return true;
}

bool AudioDevice::pause(Handle<AudioVoice> id) {
    Voice* voice = find(id);
    if (!voice) return false;
    if (voice->paused) return true;
    // The flag alone stops the clock for this voice in advance(), so pausing works without an
    // output too.
    voice->paused = true;
    if (!output_) return true;
    if (voice->main.source) output_->pause(voice->main.source);
    for (const Sound& shot : voice->oneShots)
        if (shot.source) output_->pause(shot.source);
    return true;
}

bool AudioDevice::resume(Handle<AudioVoice> id) {
    Voice* voice = find(id);
    if (!voice) return false;
    if (!voice->paused) return true;
    voice->paused = false;
    if (!output_) return true;
    if (voice->main.source) output_->resume(voice->main.source);
    for (const Sound& shot : voice->oneShots)
        if (shot.source) output_->resume(shot.source);
    return true;
}

bool AudioDevice::playOneShot(Handle<AudioVoice> id, std::shared_ptr<const AudioClip> clip,
                              float volumeScale) {
    Voice* voice = find(id);
    if (!voice || !clip) return false;
    Sound shot;
    shot.clip = std::move(clip);
    startSound(shot, *voice, false, std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale));
    // A paused voice holds its new one-shot too, until resume().
    if (voice->paused && shot.source && output_) output_->pause(shot.source);
    // A clip without frames took no source in startSound(), so it can be dropped here with nothing
    // to give back.
    if (shot.active) voice->oneShots.push_back(std::move(shot));
    return true;
}

bool AudioDevice::isPlaying(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    // Covers the main sound only; a voice with nothing but one-shots running reports false.
    return voice && voice->main.active && !voice->paused;
}

bool AudioDevice::isPaused(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice && voice->paused;
}

double AudioDevice::playbackTime(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    if (!voice || !voice->main.active) return 0.0;
    // Position 1058400000 of a 44100 Hz clip at 48000 Hz gives 0.5 s. The cast comes before the
    // product because 48000 * 48000 does not fit a 32-bit int.
    return static_cast<double>(voice->main.position) /
           (static_cast<double>(sampleRate_) * voice->main.clip->sampleRate());
}

size_t AudioDevice::oneShotCount(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voice->oneShots.size() : 0;
}

float AudioDevice::effectiveGain(Handle<AudioVoice> id) const {
    const Voice* voice = find(id);
    return voice ? voiceGain(*voice) * listenerGain_ : 0.0f;
}

void AudioDevice::setListenerPosition(const Vec3& position) {
    listenerPosition_ = position;
    applyListener();
    // Every voice's distance to the listener has changed, so all gains are computed again.
    voices_.forEach([&](uint32_t, Voice& voice) { applyGains(voice); });
}

void AudioDevice::setListenerOrientation(const Vec3& forward, const Vec3& up) {
    listenerForward_ = forward;
    listenerUp_ = up;
    applyListener();
}

void AudioDevice::setListenerGain(float gain) {
    listenerGain_ = std::isnan(gain) ? 0.0f : std::max(0.0f, gain);
    applyListener();
}

void AudioDevice::setSuspended(bool suspended) {
    if (suspended == suspended_) return;
    // advance() does not look at this flag, so the clock moves on for as long as the caller keeps
    // advancing it.
    suspended_ = suspended;
    if (output_) output_->suspend(suspended);
}

} // namespace sc
