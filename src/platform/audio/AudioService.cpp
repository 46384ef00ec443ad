/*
 * Ties the run's audio device to the scene, keeping the loaded clips by reference text and a list
 * of the live sources. Each frame end places the listener, then the sources, then advances the
 * clock. The order matters because a source that is not spatial copies the listener position the
 * device already holds.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/BuiltinClips.h"
#include "platform/audio/WavReader.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/ComponentRoster.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sc {

AudioService::AudioService(Run& run, const AudioDeviceConfig& config)
    : run_(run), device_(std::make_unique<AudioDevice>(config, run.log())) {}

AudioService::~AudioService() = default;

AudioDeviceConfig AudioService::configFor(const Run& run) {
    AudioDeviceConfig config;
    config.mode = run.config().headless ? AudioDeviceMode::Silent : AudioDeviceMode::Real;
    return config;
}

AudioService& AudioService::of(Run& run) {
    if (auto* existing = run.service<AudioService>()) return *existing;
    return run.addService(std::make_unique<AudioService>(run, configFor(run)));
}

std::shared_ptr<const AudioClip> AudioService::clip(const AudioClipRef& ref, const std::string& requester) {
    if (ref.empty()) return nullptr;
    const std::string key = ref.text();
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;

    std::shared_ptr<const AudioClip> loaded;
    std::string error;
    if (ref.kind == AudioClipRef::Kind::Builtin) {
        loaded = BuiltinClips::make(ref.name);
        if (!loaded) error = "unknown built-in clip \"" + ref.name + "\"";
    } else {
        const ContentFolder& folder = ContentFolder::of(run_);
        if (auto bytes = folder.readAsset(ref.name, WavReader::kMaxFileBytes, error)) {
            const std::filesystem::path file = folder.root() / ref.name;
            AudioClipLoad load = WavReader::parse(std::as_bytes(std::span<const char>(*bytes)), file.string(),
                                                  file.stem().string());
            loaded = load.clip;
            error = load.error;
        }
    }
    // A failure is cached too, so the error line appears once per clip and run.
    clips_[key] = loaded;
    if (!loaded)
        run_.log().error("Audio: cannot load clip \"" + key + "\"" +
                         (requester.empty() ? std::string() : " for " + requester) + ": " + error);
    return loaded;
}

void AudioService::addSource(AudioSource& source) { sources_.push_back(Ref<AudioSource>(&source)); }

void AudioService::removeSource(AudioSource& source) {
    // Matches by slot id rather than by resolving each reference, and erases all entries for this
    // source.
    const Handle<World> id = source.slotId();
    std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return r.id() == id; });
}

void AudioService::syncListener() {
    AudioListener* l = ComponentRoster<AudioListener>::of(run_).first(
        run_.world(), [](const AudioListener& c) { return c.enabled(); });
    // With no enabled listener the stored reference becomes empty, but the device keeps its last
    // position and orientation, so sources go on being heard from there.
    listener_ = Ref<AudioListener>(l);
    if (!l) return;
    const SceneObject& o = l->object();
    device_->setListenerPosition(toAudio(o.position()));
    device_->setListenerOrientation(toAudio(o.forward()), toAudio(o.up()));
}

void AudioService::placeSource(AudioSource& source) {
    if (!source.voice_.valid()) return;
    // A spatial source at scene (1, 2, 3) goes to the device as (1, 2, -3). The listener position
    // read back from the device is already converted, so negating it again would put the source on
    // the wrong side.
    const Vec3 at = source.spatial_ ? toAudio(source.object().position()) : device_->listenerPosition();
    device_->setPosition(source.voice_, at);
}

void AudioService::syncPositions() {
    syncListener();
    // Drops references whose source is gone, so the list cannot grow with dead entries.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    for (const Ref<AudioSource>& r : sources_)
        if (AudioSource* s = r.get()) placeSource(*s);
}

void AudioService::onFrameEnd() {
    // Must come before advance, which renders the frame's samples on the silent device with the
    // positions set here.
    syncPositions();
    device_->advance(run_.time().unscaledDeltaTime);
}

} // namespace sc
