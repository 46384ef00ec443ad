/*
 * Plays music and sound effects and keeps their switches and volumes in the preference store.
 * Music comes from a looping source on the manager's own object, made when missing; effects come
 * from a source added beside the audio listener. FindListener() sets both up on the first frame
 * and after each scene load. The setters store a value, apply it to the sources there are, raise
 * uiNeedsUpdate and save.
 */
#include "audio/ZAudioManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Vec3.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Camera.h"

namespace Z {

namespace {
// A NaN from a script or a broken store counts as 0, the way the device reads it.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

bool equalsIgnoringCase(const std::string& a, const char* b) {
    const std::string_view bv(b);
    if (a.size() != bv.size()) return false;
    // The sizes are equal by now, so one index serves both. The casts matter because std::tolower
    // is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(bv[i])))
            return false;
    return true;
}
} // namespace

// Each name is registered twice, with and without a clip; the casts pick the overload.
void ZAudioManager::describe(sc::Fields<ZAudioManager>& f) {
    f.method("PlayMusic", static_cast<void (ZAudioManager::*)()>(&ZAudioManager::PlayMusic))
        .method("PlayMusic",
                static_cast<void (ZAudioManager::*)(const sc::AudioClipRef&)>(&ZAudioManager::PlayMusic))
        .method("PlaySound", static_cast<void (ZAudioManager::*)()>(&ZAudioManager::PlaySound))
        .method("PlaySound",
                static_cast<void (ZAudioManager::*)(const sc::AudioClipRef&)>(&ZAudioManager::PlaySound));
}

// "TRUE" and "true" both switch on; an empty text or "1" gives the fallback.
bool ZAudioManager::ParseSwitch(const std::string& text, bool fallback) {
    if (equalsIgnoringCase(text, "true")) return true;
    if (equalsIgnoringCase(text, "false")) return false;
    return fallback;
}

void ZAudioManager::Init() {
    Singleton<ZAudioManager>::Init();
    LoadData();
    // Raised after loading, so that listeners read the stored settings and not the defaults.
    uiNeedsUpdate.raise();
}

// Missing keys mean full volume and both switches on. Volumes are taken as read; FindListener()
// later passes them through the setters, which clamp them.
void ZAudioManager::LoadData() {
    sc::PreferenceStore& prefs = run().prefs();
    _SoundVolume = prefs.getFloat(sound_volume_key, 1.0f);
    _MusicVolume = prefs.getFloat(music_volume_key, 1.0f);
    _SoundEnabled = ParseSwitch(prefs.getString(sound_enable_key, "True"), true);
    _MusicEnabled = ParseSwitch(prefs.getString(music_enable_key, "True"), true);
}

void ZAudioManager::SaveData() {
    sc::PreferenceStore& prefs = run().prefs();
    prefs.setFloat(sound_volume_key, _SoundVolume);
    prefs.setFloat(music_volume_key, _MusicVolume);
    // Written as words that ParseSwitch() reads back.
    prefs.setString(sound_enable_key, _SoundEnabled ? "True" : "False");
    prefs.setString(music_enable_key, _MusicEnabled ? "True" : "False");
    prefs.save();
}

void ZAudioManager::SetSoundVolume(float value) {
    _SoundVolume = clampVolume(value);
    // Without a source the value is only kept, and FindListener() applies it once there is one.
    if (_foregroundSource) _foregroundSource->setVolume(_SoundVolume);
    uiNeedsUpdate.raise();
    SaveData();
}

void ZAudioManager::SetMusicVolume(float value) {
    _MusicVolume = clampVolume(value);
    if (_backgroundSource) _backgroundSource->setVolume(_MusicVolume);
    uiNeedsUpdate.raise();
    SaveData();
}

// Switches every audio source in the world, not just the effects source; music is spared because
// it has its own switch.
void ZAudioManager::ApplySoundsSwitch() {
    sc::AudioSource* music = _backgroundSource.get();
    for (sc::AudioSource* s : world().findAll<sc::AudioSource>())
        if (s != music) s->setEnabled(_SoundEnabled);
}

void ZAudioManager::SetSoundsEnabled(bool value) {
    _SoundEnabled = value;
    ApplySoundsSwitch();
    uiNeedsUpdate.raise();
    SaveData();
}

void ZAudioManager::SetMusicEnabled(bool value) {
    _MusicEnabled = value;
    if (_backgroundSource) _backgroundSource->setEnabled(value);
    uiNeedsUpdate.raise();
    SaveData();
}

void ZAudioManager::PlayMusic() {
    if (_MusicEnabled && _backgroundSource && !_backgroundSource->clip().empty()) _backgroundSource->Play();
}

void ZAudioManager::PlayMusic(const sc::AudioClipRef& m_clip) {
    // Kept even when nothing can play yet: FindListener() gives this clip to the music source when
    // it makes one.
    _BgAudioClip = m_clip;
    if (_MusicEnabled && _backgroundSource) {
        _backgroundSource->setClip(m_clip);
        PlayMusic();
    }
}

void ZAudioManager::PlaySound() {
    // Before the first listener discovery there is no sound-effect source yet.
    if (_SoundEnabled && _foregroundSource) _foregroundSource->Play();
}

void ZAudioManager::PlaySound(const sc::AudioClipRef& m_clip) {
    // Returns before touching the source, so its clip stays as it was while sounds are off.
    if (!_SoundEnabled || !_foregroundSource) return;
    _foregroundSource->setClip(m_clip);
    PlaySound();
}

void ZAudioManager::FindListener() {
    sc::World& w = world();
    sc::Log& log = run().log();
    const size_t listeners = w.findAll<sc::AudioListener>().size();
    if (listeners > 1) {
        log.warning("ZAudioManager--> more than one audio listener found in the scene; using the first");
    } else if (listeners == 0) {
        log.info("ZAudioManager--> no audio listener found in the scene, adding one");
        sc::Camera* camera = w.findFirst<sc::Camera>();
        // The listener goes on a camera if there is one, otherwise on a new object of its own.
        sc::SceneObject& holder = camera ? camera->object() : w.createObject();
        holder.addComponent<sc::AudioListener>();
    }
    // Searched for again, so a listener added just above is found as well; the next line relies on
    // there being one.
    _defualtListener = sc::Ref<sc::AudioListener>(w.findFirst<sc::AudioListener>());

    sc::AudioSource& fx = _defualtListener->object().addComponent<sc::AudioSource>();
    _foregroundSource = sc::Ref<sc::AudioSource>(&fx);

    if (!_backgroundSource) {
        sc::AudioSource& music = object().addComponent<sc::AudioSource>();
        music.setLoop(true);
        // Switching music back on resumes the current tune: the source plays its
        // clip whenever it is enabled again.
        music.setPlayOnStart(true);
        _backgroundSource = sc::Ref<sc::AudioSource>(&music);
        if (!_BgAudioClip.empty()) {
            music.setClip(_BgAudioClip);
            PlayMusic();
        }
    }
    // Sources of a scene loaded while sounds are off stay silent too.
    if (!_SoundEnabled) ApplySoundsSwitch();

    // Passing the current values through the setters brings new sources to the right volume. It
    // also clamps what was loaded, notifies listeners and saves, on each scene load.
    SetMusicVolume(_MusicVolume);
    SetSoundVolume(_SoundVolume);
}

void ZAudioManager::onFirstFrame() {
    FindListener();
    // The flag keeps the subscription single, since a second one would run FindListener() twice
    // per load.
    if (!listening_) {
        run().sceneLoaded().subscribe(this, &ZAudioManager::OnSceneLoaded);
        listening_ = true;
    }
}

void ZAudioManager::OnSceneLoaded(std::string) { FindListener(); }

void ZAudioManager::onFrame() {
    if (!_backgroundSource || !_defualtListener) return;
    const float d = sc::Vec3::distance(object().position(), _defualtListener->object().position());
    // The range reaches 2 m past the listener, so music stays in range wherever the listener goes:
    // at 30 m it is 32 m.
    _backgroundSource->setMaxDistance(d + 2.0f);
}

// Called on both destruction and quit; the flag turns a second call into nothing.
void ZAudioManager::StopListening() {
    if (listening_) run().sceneLoaded().unsubscribe(this, &ZAudioManager::OnSceneLoaded);
    listening_ = false;
}

void ZAudioManager::onDestroy() {
    StopListening();
    Singleton<ZAudioManager>::onDestroy();
}

void ZAudioManager::onQuit() {
    StopListening();
    Singleton<ZAudioManager>::onQuit();
}

} // namespace Z

template <> void sc::registerType<Z::ZAudioManager>() { sc::addType<Z::ZAudioManager>("Z.ZAudioManager"); }
