/*
 * Turns a clip name into a shared, immutable sound. A request first looks in a process-wide map
 * guarded by a mutex; on a miss the name selects a ClipSynth generator, its samples are copied
 * into a clip that also carries a function to regenerate them, and that clip is stored. The tunes
 * are note tables converted to frequencies and beats before they reach the synthesiser.
 */
#include "platform/audio/BuiltinClips.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"

namespace sc {

namespace {

// Each name here needs a matching branch in synthesise(): without one, warm() gets null for it and
// carries on silently. A branch whose name is absent here would still work on request but would
// not be warmed.
constexpr std::array<std::string_view, 13> kNames{"siren1",     "siren2", "siren3", "click", "music_menu",
                                                  "music_play", "engine", "crash",  "tick",  "chime",
                                                  "fanfare",    "squeal", "coin"};

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz); 0 means a rest.
float midi(int note) {
    // Note 60 gives 440 * 2^(-9/12), about 261.6 Hz. Without the test for 0 a rest would sound at
    // about 8 Hz; melody() skips a zero frequency but still counts its beats.
    return note == 0 ? 0.0f : 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

std::vector<SynthNote> line(std::initializer_list<std::pair<int, float>> notes) {
    std::vector<SynthNote> out;
    for (const auto& [note, beats] : notes) out.push_back({midi(note), beats});
    return out;
}

std::shared_ptr<const AudioClip> fanfare() {
    // A rising C major call, held on the top note, over its root.
    const auto tune = line({{60, 0.5f}, {64, 0.5f}, {67, 0.5f}, {72, 1.0f}, {67, 0.5f}, {72, 3.0f}});
    // Both lines last 6 beats, which at 150 bpm is 2.4 s.
    const auto bass = line({{48, 3.0f}, {43, 1.0f}, {48, 2.0f}});
    return ClipSynth::melody("fanfare", tune, bass, 150.0f, 0.5f);
}

std::shared_ptr<const AudioClip> menuMusic() {
    // C major arpeggios over C, A minor, F and G.
    const auto tune = line({{60, 1},
                            {64, 1},
                            {67, 1},
                            {72, 1},
                            {57, 1},
                            {60, 1},
                            {64, 1},
                            {69, 1},
                            {53, 1},
                            {57, 1},
                            {60, 1},
                            {65, 1},
                            {55, 1},
                            {59, 1},
                            {62, 1},
                            {67, 1}});
    // Each root is held for 4 beats, under one group of four tune notes.
    const auto bass = line({{36, 4}, {33, 4}, {29, 4}, {31, 4}});
    return ClipSynth::melody("music_menu", tune, bass, 84.0f);
}

std::shared_ptr<const AudioClip> playMusic() {
    // The tune sets the clip's length: 32 beats, about 14.5 s. The two-beat rest fills beats 14 to
    // 16, so the second half starts exactly where the bass starts over.
    const auto tune = line({{69, 0.5f}, {72, 0.5f}, {76, 1}, {74, 0.5f}, {72, 0.5f}, {69, 1},    {67, 0.5f},
                            {69, 0.5f}, {72, 1},    {71, 1}, {67, 1},    {65, 0.5f}, {69, 0.5f}, {72, 1},
                            {74, 0.5f}, {72, 0.5f}, {69, 1}, {68, 0.5f}, {71, 0.5f}, {76, 1},    {0, 2},
                            {69, 0.5f}, {72, 0.5f}, {76, 1}, {79, 0.5f}, {76, 0.5f}, {74, 1},    {72, 0.5f},
                            {74, 0.5f}, {76, 1},    {71, 1}, {69, 1},    {65, 0.5f}, {69, 0.5f}, {72, 1},
                            {74, 0.5f}, {72, 0.5f}, {69, 1}, {64, 0.5f}, {68, 0.5f}, {71, 1},    {69, 2}});
    // These 16 beats are played twice under the tune. A total that does not divide 32 would be cut
    // off mid-phrase at the loop point.
    const auto bass = line({{45, 1},
                            {45, 1},
                            {52, 1},
                            {45, 1},
                            {43, 1},
                            {43, 1},
                            {50, 1},
                            {43, 1},
                            {41, 1},
                            {41, 1},
                            {48, 1},
                            {41, 1},
                            {40, 1},
                            {40, 1},
                            {47, 1},
                            {40, 1}});
    return ClipSynth::melody("music_play", tune, bass, 132.0f);
}

} // namespace

std::span<const std::string_view> BuiltinClips::names() { return kNames; }

std::shared_ptr<const AudioClip> BuiltinClips::make(std::string_view name) {
    // Made once per process: the clips are immutable and the same every time, and the
    // music alone is seconds of samples. The lock makes warm() on another thread safe.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    {
        // Released before synthesis, so requests for finished clips need not wait for a slow one.
        // Two threads may therefore synthesise the same name at once; the insertion below settles
        // which clip is kept.
        std::lock_guard<std::mutex> hold(lock);
        if (auto it = made.find(name); it != made.end()) return it->second;
    }
    std::shared_ptr<const AudioClip> synthesised = synthesise(name);
    // Unknown names are not stored.
    if (!synthesised) return nullptr;
    // The clip can make its samples again, so an output that holds its own copy of them
    // lets ours go.
    const auto samples = synthesised->samples();
    auto clip =
        AudioClip::make(synthesised->name(), synthesised->sampleRate(), synthesised->channels(),
                        std::vector<std::int16_t>(samples.begin(), samples.end()), [n = std::string(name)] {
                            // Calls synthesise() and not make(), which would hand back the stored
                            // clip that is asking for its samples. The name is an owned string
                            // because the caller's view may be gone by then.
                            const std::shared_ptr<const AudioClip> again = synthesise(n);
                            const auto made = again->samples();
                            return std::vector<std::int16_t>(made.begin(), made.end());
                        });
    // Comes after the copy above, so the first clip is not held while waiting for the lock.
    synthesised.reset();
    std::lock_guard<std::mutex> hold(lock);
    // If another thread stored this name first, emplace keeps that clip and ours is dropped.
    // Callers thus share one pointer, which OpenAlOutput compares to reuse a buffer.
    return made.emplace(std::string(name), std::move(clip)).first->second;
}

void BuiltinClips::warm() {
    for (std::string_view name : kNames) make(name);
}

// Touches no shared state, so it can run without the lock.
std::shared_ptr<const AudioClip> BuiltinClips::synthesise(std::string_view name) {
    if (name == "siren1") return ClipSynth::sirenSweep("siren1", 650.0f, 1450.0f, 4.0, 1);
    // Eight periods of 0.3 s make 2.4 s; at the 1050 Hz centre that is already 2520 whole cycles.
    if (name == "siren2") return ClipSynth::sirenSweep("siren2", 650.0f, 1450.0f, 0.3, 8);
    if (name == "siren3") return ClipSynth::twoTone("siren3", 960.0f, 770.0f, 0.5, 4);
    if (name == "click") return ClipSynth::click("click");
    if (name == "music_menu") return menuMusic();
    if (name == "music_play") return playMusic();
    if (name == "engine") return ClipSynth::engine("engine");
    if (name == "crash") return ClipSynth::crash("crash");
    if (name == "tick") return ClipSynth::bell("tick", std::array{1760.0f}, 0.06, 0.35f);
    // The amplitude is split between the partials, so each of the three peaks at no more than 0.2.
    if (name == "chime") return ClipSynth::bell("chime", std::array{880.0f, 1318.5f, 1760.0f}, 1.2, 0.6f);
    if (name == "fanfare") return fanfare();
    if (name == "squeal") return ClipSynth::squeal("squeal");
    if (name == "coin") return ClipSynth::bell("coin", std::array{1975.5f, 2637.0f}, 0.35, 0.45f);
    return nullptr;
}

} // namespace sc
