#pragma once
// ZAudioManager: the game's one audio service. It owns a sound-effect source (on
// the scene's listener object, a fresh one after every scene load) and a looping
// music source (on its own surviving object, made once), keeps a volume (0..1) and
// an on/off switch for each, persists the four settings and raises uiNeedsUpdate
// whenever one changes.
//
// Properties follow the game's form: Reader() and SetReader(value). Every write
// clamps (volumes), applies to the sources that exist, raises uiNeedsUpdate, then
// saves all four settings and flushes the store.
//
// Moments:
// - created (through Singleton, so before Create()/Instance() returns): loads the
//   settings, raises uiNeedsUpdate.
// - first frame: finds the scene's listener (adding one when there is none), adds
//   the sound-effect source, makes the music source; from then on the same runs after
//   every scene load, from the run's sceneLoaded event (before the new scene's first
//   frames, so a BackGroundAudioHelper there finds the music source ready).
// - every frame: the music source's maxDistance follows the listener.
//
// Stored switches are the texts "True" / "False" in any letter case; anything else
// counts as the default, on.
#include <string>

#include "framework/Singleton.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"

namespace Z {

class ZAudioManager : public Singleton<ZAudioManager> {
public:
    // Raised whenever a setting changes and after loading; handlers take nothing.
    using UINeedsUpdate = sc::Event<>;
    UINeedsUpdate uiNeedsUpdate;

    float SoundVolume() const { return _SoundVolume; }
    void SetSoundVolume(float value);
    float MusicVolume() const { return _MusicVolume; }
    void SetMusicVolume(float value);
    // Switching sounds enables or disables every audio source on an active object,
    // other components' sources included, except the music source.
    bool SoundsEnabled() const { return _SoundEnabled; }
    void SetSoundsEnabled(bool value);
    // Switching music enables or disables the music source only.
    bool MusicEnabled() const { return _MusicEnabled; }
    void SetMusicEnabled(bool value);

    // Plays the music source's clip from the start, when music is on.
    void PlayMusic();
    // Remembers the clip; when music is on and the music source exists, puts it on the
    // source and plays it from the start.
    void PlayMusic(const sc::AudioClipRef& m_clip);
    // Plays the sound-effect source from the start, when sounds are on.
    void PlaySound();
    // A new sound cuts off the one still playing on the sound-effect source.
    void PlaySound(const sc::AudioClipRef& m_clip);

    // "True" / "False" in any letter case; anything else is `fallback`.
    static bool ParseSwitch(const std::string& text, bool fallback);

    // The sources and listener (tests and the driver look at them).
    sc::Ref<sc::AudioSource> foregroundSource() const { return _foregroundSource; }
    sc::Ref<sc::AudioSource> backgroundSource() const { return _backgroundSource; }
    sc::Ref<sc::AudioListener> defaultListener() const { return _defualtListener; }

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;
    void onQuit() override;

    static void describe(sc::Fields<ZAudioManager>& f);

protected:
    void Init() override;

private:
    void LoadData();
    void SaveData();
    void FindListener();
    void OnSceneLoaded(std::string sceneName);
    void ApplySoundsSwitch();
    void StopListening();

    float _SoundVolume = 1;
    float _MusicVolume = 1;
    bool _SoundEnabled = true;
    bool _MusicEnabled = true;
    sc::Ref<sc::AudioSource> _foregroundSource;
    sc::Ref<sc::AudioSource> _backgroundSource;
    sc::Ref<sc::AudioListener> _defualtListener;
    sc::AudioClipRef _BgAudioClip;
    std::string sound_enable_key = "sound_enable_key";
    std::string music_enable_key = "music_enable_key";
    std::string sound_volume_key = "sound_volue_key";
    std::string music_volume_key = "music_volume_key";
    bool listening_ = false;
};

} // namespace Z
