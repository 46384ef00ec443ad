#pragma once
// The run's audio: the AudioDevice, the clips its sources have loaded, and the frame
// hook that keeps the device in step with the scene.
//
// Device mode: headless runs (and tests) always use the silent device; window runs
// open the real one and fall back to silent with one warning line (AudioDevice).
// AudioService::of(run) returns the run's service, adding one chosen this way when
// the run has none yet, so components never need the app to have set it up.
//
// Frame hook (onFrameEnd, the last step of the frame, when every object has moved):
// the listener's position and orientation come from the first enabled AudioListener
// on an active object; each live AudioSource gets its object's position (a source
// that is not spatial is placed on the listener, so distance never fades it); then
// the device advances by the frame's unscaled delta. So a clip started in frame N
// has played one delta when frame N ends, and isPlaying ends in the frame whose end
// passes the clip's length — the same in every run.
//
// Axes: the scene is y-up with +z forward and +x right; the sound library's default
// listener looks down -z. Positions and directions are handed over with z negated,
// so left and right come out where the scene has them.
//
// Clips: clip(ref) loads a WAV under the run's content folder (ContentFolder::of) or
// makes a built-in clip, once per run, and shares it. A clip that cannot be loaded
// logs one error naming the file (and the source that asked) and reads as null.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Ref.h"
#include "platform/core/RunService.h"
#include "platform/math/Vec3.h"

namespace sc {

class Run;
class AudioSource;
class AudioListener;

class AudioService : public RunService {
public:
    AudioService(Run& run, const AudioDeviceConfig& config);
    ~AudioService() override;

    // The run's service; adds one (silent when headless, real otherwise) if missing.
    static AudioService& of(Run& run);
    // The mode of device a run of this kind uses.
    static AudioDeviceConfig configFor(const Run& run);

    AudioDevice& device() { return *device_; }

    // The shared clip for `ref`, or null (none, or not loadable: logged once).
    // `requester` names who asked, for the error line ("Menu/Button (AudioSource)").
    std::shared_ptr<const AudioClip> clip(const AudioClipRef& ref, const std::string& requester = {});

    // Sources register when created and leave when destroyed.
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    // The listener the device hears with this frame (none before the first sync or
    // when the scene has no enabled listener).
    Ref<AudioListener> listener() const { return listener_; }
    // Puts one source where the frame hook would (used before a sound starts, so its
    // first samples already have the right gain).
    void placeSource(AudioSource& source);
    // The listener's sync and every source's, without advancing the clock.
    void syncPositions();

    void onFrameEnd() override;
    // The application's pause holds every sound; resuming plays on from there.
    void onApplicationPause(bool paused) override { device_->setSuspended(paused); }

    // Scene positions to the sound library's axes (z negated).
    static Vec3 toAudio(Vec3 v) { return {v.x, v.y, -v.z}; }

private:
    void syncListener();

    Run& run_;
    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<Ref<AudioSource>> sources_;
    Ref<AudioListener> listener_;
};

} // namespace sc
