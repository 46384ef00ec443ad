#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sc {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFadeSeconds = 0.005;

std::int16_t toSample(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

size_t frameCount(double seconds) {
    return static_cast<size_t>(std::max(0.0, std::round(seconds * ClipSynth::kSampleRate)));
}

// Linear fade in and out over kFadeSeconds, for sounds that start and end in silence.
double edgeFade(size_t i, size_t n) {
    const double fade = kFadeSeconds * ClipSynth::kSampleRate;
    const double fromStart = static_cast<double>(i) / fade;
    const double toEnd = static_cast<double>(n - 1 - i) / fade;
    return std::clamp(std::min(fromStart, toEnd), 0.0, 1.0);
}

// A horn-like timbre: the fundamental with a little of the second and third harmonics,
// the harmonics from the fundamental's sine and cosine (sin 2p = 2 sin p cos p,
// sin 3p = sin p (3 - 4 sin^2 p)) rather than two more calls to std::sin.
double hornWave(double phase) {
    const double s = std::sin(phase), c = std::cos(phase);
    return 0.75 * s + 0.18 * (2.0 * s * c) + 0.07 * (s * (3.0 - 4.0 * s * s));
}

// xorshift32: small, fast and the same on every machine.
struct NoiseSource {
    std::uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

std::shared_ptr<const AudioClip> finish(std::string name, std::vector<std::int16_t> samples) {
    return AudioClip::make(std::move(name), ClipSynth::kSampleRate, 1, std::move(samples));
}

} // namespace

std::shared_ptr<const AudioClip> ClipSynth::tone(std::string name, float frequency, double seconds,
                                                 float amplitude) {
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        samples[i] = toSample(amplitude * edgeFade(i, n) * std::sin(kTwoPi * frequency * t));
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::sirenSweep(std::string name, float lowHz, float highHz,
                                                       double periodSeconds, int periods, float amplitude) {
    const double seconds = periodSeconds * std::max(1, periods);
    // The phase advances by centre * seconds cycles over the clip (the glide's own
    // term returns to where it started): round that to whole cycles.
    const double centre = std::round(0.5 * (lowHz + highHz) * seconds) / seconds;
    const double depth = 0.5 * (highHz - lowHz);
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Pitch f(t) = centre - depth * cos(2 pi t / period); phase is its integral.
        const double phase =
            kTwoPi * (centre * t - depth * periodSeconds / kTwoPi * std::sin(kTwoPi * t / periodSeconds));
        samples[i] = toSample(amplitude * hornWave(phase));
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::twoTone(std::string name, float firstHz, float secondHz,
                                                    double halfPeriodSeconds, int periods, float amplitude) {
    const size_t half = frameCount(halfPeriodSeconds);
    const size_t n = half * 2 * static_cast<size_t>(std::max(1, periods));
    std::vector<std::int16_t> samples(n);
    // Phase is accumulated so the pitch changes without a jump in the wave.
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const bool first = (i / half) % 2 == 0;
        phase += kTwoPi * (first ? firstHz : secondHz) / kSampleRate;
        samples[i] = toSample(amplitude * hornWave(phase));
    }
    // Ease the seam between the end and the start of the loop.
    const size_t fade = std::min(n / 2, frameCount(kFadeSeconds));
    for (size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        samples[i] = static_cast<std::int16_t>(samples[i] * g);
        samples[n - 1 - i] = static_cast<std::int16_t>(samples[n - 1 - i] * g);
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::click(std::string name, double seconds, float amplitude) {
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    NoiseSource noise{0x5eed1234u};
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double decay = std::exp(-t / (seconds * 0.18));
        const double v = 0.7 * std::sin(kTwoPi * 2200.0 * t) + 0.3 * noise.next();
        samples[i] = toSample(amplitude * decay * edgeFade(i, n) * v);
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::engine(std::string name, float firingHz, float amplitude) {
    // Whole cycles of every part in one second: the firing rate is rounded to a
    // multiple of 4 Hz so that its half (the pulse) and quarter (the rumble) are whole.
    const double f = 4.0 * std::max(1.0, std::round(firingHz / 4.0));
    const size_t n = frameCount(1.0);
    std::vector<std::int16_t> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The harmonics from the quarter-rate rumble's sine and cosine by the angle-sum
        // recurrences (f is 4 rumble periods: sin(k+1)x = 2 cos x sin kx - sin(k-1)x).
        const double x = kTwoPi * (f / 4) * t;
        const double s1 = std::sin(x), c1 = std::cos(x), c2 = 2 * c1;
        const double s2 = c2 * s1, s3 = c2 * s2 - s1, s4 = c2 * s3 - s2, s5 = c2 * s4 - s3;
        const double s6 = c2 * s5 - s4, s7 = c2 * s6 - s5, s8 = c2 * s7 - s6, s9 = c2 * s8 - s7;
        const double s10 = c2 * s9 - s8, s11 = c2 * s10 - s9, s12 = c2 * s11 - s10, s13 = c2 * s12 - s11;
        const double s14 = c2 * s13 - s12, s15 = c2 * s14 - s13, s16 = c2 * s15 - s14, s17 = c2 * s16 - s15;
        const double s18 = c2 * s17 - s16, s19 = c2 * s18 - s17, s20 = c2 * s19 - s18;
        const double tone = 0.5 * s4 + 0.25 * s8 + 0.12 * s12 + 0.08 * s20;
        const double pulse = 0.75 + 0.25 * s2;
        const double rumble = 0.3 * s1;
        samples[i] = toSample(amplitude * (pulse * tone + rumble));
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::crash(std::string name, double seconds, float amplitude) {
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    NoiseSource noise{0xc4a5b00u};
    double low = 0.0; // a one-pole low-pass of the noise: the crunch's body
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double white = noise.next();
        low += 0.08 * (white - low);
        const double thump = std::sin(kTwoPi * (70.0 - 30.0 * t / seconds) * t) * std::exp(-t / 0.12);
        const double v = 0.55 * thump + 0.9 * low * std::exp(-t / 0.18) + 0.25 * white * std::exp(-t / 0.05);
        samples[i] = toSample(amplitude * edgeFade(i, n) * v);
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::bell(std::string name, std::span<const float> partials,
                                                 double seconds, float amplitude) {
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    const double gain = partials.empty() ? 0.0 : 1.0 / static_cast<double>(partials.size());
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0.0;
        for (size_t k = 0; k < partials.size(); ++k)
            v += std::sin(kTwoPi * partials[k] * t) * std::exp(-t * (3.0 + 2.0 * static_cast<double>(k)));
        samples[i] = toSample(amplitude * gain * edgeFade(i, n) * std::min(1.0, t / 0.003) * v);
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::squeal(std::string name, double seconds, float amplitude) {
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    NoiseSource noise{0x5c7ea1u};
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double pitch =
            1750.0 + 120.0 * std::sin(kTwoPi * 13.0 * t) + 60.0 * std::sin(kTwoPi * 31.0 * t);
        phase += kTwoPi * pitch / kSampleRate;
        const double swell = std::sin(std::numbers::pi * t / seconds);
        const double v = 0.75 * std::sin(phase) + 0.2 * std::sin(2.0 * phase) + 0.15 * noise.next();
        samples[i] = toSample(amplitude * edgeFade(i, n) * swell * v);
    }
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::noise(std::string name, double seconds, float amplitude,
                                                  std::uint32_t seed) {
    const size_t n = frameCount(seconds);
    std::vector<std::int16_t> samples(n);
    NoiseSource noise{seed == 0 ? 1u : seed};
    for (size_t i = 0; i < n; ++i) samples[i] = toSample(amplitude * edgeFade(i, n) * noise.next());
    return finish(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> ClipSynth::melody(std::string name, std::span<const SynthNote> notes,
                                                   std::span<const SynthNote> bass, float beatsPerMinute,
                                                   float amplitude) {
    const double beatSeconds = 60.0 / std::max(1.0f, beatsPerMinute);
    double totalBeats = 0.0;
    for (const SynthNote& note : notes) totalBeats += std::max(0.0f, note.beats);
    const size_t n = frameCount(totalBeats * beatSeconds);
    std::vector<double> mix(n, 0.0);

    // Adds one voice's notes, repeated until the clip is full.
    const auto addLine = [&](std::span<const SynthNote> line, double gain, bool triangle) {
        double lineBeats = 0.0;
        for (const SynthNote& note : line) lineBeats += std::max(0.0f, note.beats);
        if (lineBeats <= 0.0) return;
        double startBeat = 0.0;
        for (size_t k = 0; startBeat < totalBeats; ++k) {
            const SynthNote& note = line[k % line.size()];
            if (note.beats <= 0.0f) continue;
            const size_t begin = frameCount(startBeat * beatSeconds);
            const size_t end = std::min(n, frameCount((startBeat + note.beats) * beatSeconds));
            startBeat += note.beats;
            if (note.frequency <= 0.0f || end <= begin) continue;
            const double length = static_cast<double>(end - begin) / kSampleRate;
            for (size_t i = begin; i < end; ++i) {
                const double t = static_cast<double>(i - begin) / kSampleRate;
                // Soft attack (10 ms), gentle decay, release over the last 30 ms.
                const double env = std::min({1.0, t / 0.01, (length - t) / 0.03}) * std::exp(-1.5 * t);
                const double phase = note.frequency * t;
                const double wave = triangle ? 4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0
                                             : hornWave(kTwoPi * phase);
                mix[i] += gain * std::max(0.0, env) * wave;
            }
        }
    };
    addLine(notes, 0.7, false);
    addLine(bass, 0.35, true);

    std::vector<std::int16_t> samples(n);
    for (size_t i = 0; i < n; ++i) samples[i] = toSample(amplitude * mix[i]);
    return finish(std::move(name), std::move(samples));
}

} // namespace sc
