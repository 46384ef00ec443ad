#pragma once
// AudioSource: a component that plays clips through the run's AudioDevice, one
// voice per source. Scene fields:
//   "clip"        the main clip (see AudioClipRef.h for the forms); null = none
//   "volume"      0..1 (clamped), default 1
//   "loop"        the main clip repeats, default false
//   "mute"        silent but still playing (time runs on), default false
//   "maxDistance" spatial sources fade linearly from 1 m to this distance, default 500
//   "spatial"     true: heard from the object's position; false (default): heard at
//                 full volume wherever the listener is, like menu music
//   "playOnStart" plays the main clip each time the source is activated (scene
//                 start, re-enabling), default false
//   "enabled"     the component's own flag (a component key of every scene type)
// Read only: isPlaying(), true from Play() until the main clip ends (never while
// looping), false once the source is disabled or its object deactivated: both stop
// it. One-shots overlap the main clip and each other and do not count in isPlaying.
//
// Play / PlayOneShot on a disabled source or an inactive object do nothing but log
// an info line (that is how switching sounds off silences a scene's sources). The
// voice lives from the component's creation to its destruction; before creation the
// setters just keep their values.
#include <string>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Handle.h"

namespace sc {

struct AudioVoice; // names a voice of the AudioDevice (AudioDevice.h)

class AudioSource : public Component {
public:
    static constexpr float kDefaultMaxDistance = 500.0f;

    const AudioClipRef& clip() const { return clip_; }
    // A different clip stops the main clip (one-shots go on).
    void setClip(const AudioClipRef& clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);
    bool spatial() const { return spatial_; }
    void setSpatial(bool spatial) { spatial_ = spatial; }
    bool playOnStart() const { return playOnStart_; }
    void setPlayOnStart(bool play) { playOnStart_ = play; }

    bool isPlaying() const;
    // One-shots still sounding (tests and the driver read it).
    size_t oneShotCount() const;

    // Starts the main clip from its beginning.
    void Play();
    void Stop();
    // Plays `clip` once at volume * volumeScale, alongside what the source plays.
    void PlayOneShot(const AudioClipRef& clip) { PlayOneShot(clip, 1.0f); }
    void PlayOneShot(const AudioClipRef& clip, float volumeScale);

    Handle<AudioVoice> voice() const { return voice_; }

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    static void describe(Fields<AudioSource>& f);

private:
    friend class AudioService;
    bool canPlay(const char* what) const;
    void applyAll();
    void applyClip();
    std::string label() const;

    AudioClipRef clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    float maxDistance_ = kDefaultMaxDistance;
    bool spatial_ = false;
    bool playOnStart_ = false;
    Handle<AudioVoice> voice_;
};

} // namespace sc
