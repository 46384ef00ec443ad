/*
 * Holds a source's settings in its own fields and passes those the device needs to its voice while
 * it has one. Creation makes the voice and sends it the stored values, so settings made earlier
 * take effect. Both ways of playing first check that the source is active, then place the voice;
 * destruction gives the voice back and empties the handle.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace sc {

template <> void registerType<AudioSource>() { addType<AudioSource>("AudioSource"); }

void AudioSource::describe(Fields<AudioSource>& f) {
    // Through the accessors, so scene and script writes clamp and reach the device.
    f.property("clip", &AudioSource::clip, &AudioSource::setClip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("mute", &AudioSource::mute, &AudioSource::setMute)
        .property("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance)
        .property("spatial", &AudioSource::spatial, &AudioSource::setSpatial)
        .property("playOnStart", &AudioSource::playOnStart, &AudioSource::setPlayOnStart)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("PlayOneShot",
                static_cast<void (AudioSource::*)(const AudioClipRef&)>(&AudioSource::PlayOneShot));
}

std::string AudioSource::label() const { return object().path() + " (AudioSource)"; }

void AudioSource::setClip(const AudioClipRef& clip) {
    // Setting an equal reference returns before the device is touched, so a playing clip is not
    // disturbed.
    if (clip == clip_) return;
    clip_ = clip;
    applyClip();
}

void AudioSource::setVolume(float volume) {
    // NaN is tested first because clamp would let it through: 1.5 becomes 1, -0.2 becomes 0, and
    // NaN becomes 0.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (voice_.valid()) AudioService::of(run()).device().setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_.valid()) AudioService::of(run()).device().setLoop(voice_, loop_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (voice_.valid()) AudioService::of(run()).device().setMute(voice_, mute_);
}

void AudioSource::setMaxDistance(float distance) {
    // There is no upper limit. Zero is accepted: with the voice's minDistance at its default of 1,
    // a spatial source is then full up to 1 and silent beyond.
    maxDistance_ = std::isnan(distance) ? 0.0f : std::max(0.0f, distance);
    if (voice_.valid()) AudioService::of(run()).device().setMaxDistance(voice_, maxDistance_);
}

bool AudioSource::isPlaying() const {
    return voice_.valid() && AudioService::of(run()).device().isPlaying(voice_);
}

size_t AudioSource::oneShotCount() const {
    return voice_.valid() ? AudioService::of(run()).device().oneShotCount(voice_) : 0;
}

// The voice is invalid before onCreate and after onDestroy, so playing is refused then too. The
// `what` text only names the refused call in the log.
bool AudioSource::canPlay(const char* what) const {
    if (voice_.valid() && isActiveAndEnabled()) return true;
    run().log().info(std::string("AudioSource: ") + what + " refused on the disabled audio source " +
                     label());
    return false;
}

void AudioSource::Play() {
    if (!canPlay("Play")) return;
    AudioService& audio = AudioService::of(run());
    // Moves only this source; the listener stays where the last sync put it until the frame ends.
    audio.placeSource(*this);
    audio.device().play(voice_);
}

void AudioSource::Stop() {
    // Does not go through canPlay, since onDeactivate relies on it while the source is going
    // inactive.
    if (voice_.valid()) AudioService::of(run()).device().stop(voice_);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!canPlay("PlayOneShot")) return;
    AudioService& audio = AudioService::of(run());
    auto loaded = audio.clip(clip, label());
    // Reached for an empty reference as well as a failed load. This line is logged on every such
    // call, while the load error appears once per clip.
    if (!loaded) {
        run().log().info("AudioSource: PlayOneShot without a clip on " + label());
        return;
    }
    audio.placeSource(*this);
    audio.device().playOneShot(voice_, std::move(loaded), volumeScale);
}

void AudioSource::applyClip() {
    if (!voice_.valid()) return;
    AudioService& audio = AudioService::of(run());
    // An empty or unloadable reference gives null here, which leaves the voice without a main
    // clip.
    audio.device().setClip(voice_, audio.clip(clip_, label()));
}

void AudioSource::applyAll() {
    AudioDevice& device = AudioService::of(run()).device();
    setVolume(volume_);
    device.setLoop(voice_, loop_);
    device.setMute(voice_, mute_);
    setMaxDistance(maxDistance_);
    applyClip();
}

void AudioSource::onCreate() {
    AudioService& audio = AudioService::of(run());
    // The voice has to exist before applyAll, because the setters and applyClip skip the device
    // while the handle is invalid.
    voice_ = audio.device().createVoice();
    audio.addSource(*this);
    applyAll();
}

void AudioSource::onActivate() {
    // The clip check keeps a source with no clip set from asking the device to play nothing.
    if (playOnStart_ && !clip_.empty()) Play();
}

void AudioSource::onDeactivate() { Stop(); }

void AudioSource::onDestroy() {
    if (!voice_.valid()) return;
    AudioService& audio = AudioService::of(run());
    audio.removeSource(*this);
    audio.device().destroyVoice(voice_);
    // With the handle emptied, later setters only store their values and a second onDestroy
    // returns at once.
    voice_ = {};
}

} // namespace sc
