#pragma once
// Generates clips in code so the game has its sounds without binary assets. Every
// generator is deterministic (noise comes from a seeded generator), mono, 16-bit.
// Amplitudes are fractions of full scale (0..1). One-off sounds fade in and out over
// a few milliseconds so they do not click; the looping kinds (siren sweeps, melodies)
// are shaped so that their end joins their start without a jump.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/AudioClip.h"

namespace sc {

// One note of a melody: a frequency in hertz (0 = a rest) held for a number of beats.
struct SynthNote {
    float frequency = 0.0f;
    float beats = 1.0f;
};

class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A sine tone.
    static std::shared_ptr<const AudioClip> tone(std::string name, float frequency, double seconds,
                                                 float amplitude = 0.5f);
    // A siren: the pitch glides between lowHz and highHz and back once per period (a
    // sine-shaped glide). The clip lasts a whole number of periods and its centre pitch
    // is nudged so that the wave completes whole cycles, so it loops seamlessly.
    static std::shared_ptr<const AudioClip> sirenSweep(std::string name, float lowHz, float highHz,
                                                       double periodSeconds, int periods,
                                                       float amplitude = 0.5f);
    // A two-tone siren: alternates between two pitches, each held for halfPeriod seconds.
    static std::shared_ptr<const AudioClip> twoTone(std::string name, float firstHz, float secondHz,
                                                    double halfPeriodSeconds, int periods,
                                                    float amplitude = 0.5f);
    // A short percussive tick for buttons: a high tone and a noise burst that decay fast.
    static std::shared_ptr<const AudioClip> click(std::string name, double seconds = 0.04,
                                                  float amplitude = 0.6f);
    // An engine idling: a low firing note with its harmonics, pulsing at half the
    // firing rate, over a rumble at a quarter of it. One second of whole cycles, so it loops.
    static std::shared_ptr<const AudioClip> engine(std::string name, float firingHz = 48.0f,
                                                   float amplitude = 0.45f);
    // A crash: a low thump under a burst of noise that dies away, for collisions.
    static std::shared_ptr<const AudioClip> crash(std::string name, double seconds = 0.6,
                                                  float amplitude = 0.8f);
    // A struck bell: each partial (hertz) rings and decays, the higher ones faster.
    static std::shared_ptr<const AudioClip> bell(std::string name, std::span<const float> partials,
                                                 double seconds, float amplitude = 0.5f);
    // A tyre squeal: a high, wavering whistle in a hiss, swelling and fading.
    static std::shared_ptr<const AudioClip> squeal(std::string name, double seconds = 0.7,
                                                   float amplitude = 0.35f);
    // White noise.
    static std::shared_ptr<const AudioClip> noise(std::string name, double seconds, float amplitude = 0.3f,
                                                  std::uint32_t seed = 1);
    // A melody over an optional bass line (both at the same tempo, the bass repeated to
    // the melody's length); each note has a soft attack and release, so the clip loops.
    static std::shared_ptr<const AudioClip> melody(std::string name, std::span<const SynthNote> notes,
                                                   std::span<const SynthNote> bass, float beatsPerMinute,
                                                   float amplitude = 0.4f);
};

} // namespace sc
