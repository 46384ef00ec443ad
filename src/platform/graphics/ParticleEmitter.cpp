/*
 * Simulates particles in steps, one per advance() call. Each call ages and moves the existing
 * particles, drops the expired, then adds new ones from two counters: a fractional debt built up
 * from the rate, and whole particles queued by burst(). Both go through emit(), which enforces the
 * cap.
 */
#include "platform/graphics/ParticleEmitter.h"

#include <algorithm>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

namespace sc {

namespace {

// Longest step one advance takes: a long stall (a loading screen) does not fling the
// particles across the scene.
constexpr double kMaxStep = 0.1;

// A fixed scatter in -1..1 per axis for particle number `n` (an integer hash).
Vec3 scatter(std::uint32_t n) {
    auto unit = [](std::uint32_t h) {
        h ^= h >> 16;
        h *= 0x7feb352dU;
        h ^= h >> 15;
        h *= 0x846ca68bU;
        h ^= h >> 16;
        // The low 16 bits, 0..65535, divided by 32767.5 give 0..2, then -1..1.
        return static_cast<float>(h & 0xffffU) / 32767.5f - 1.0f;
    };
    return {unit(n * 3 + 1), unit(n * 3 + 2), unit(n * 3 + 3)};
}

} // namespace

void ParticleEmitter::describe(Fields<ParticleEmitter>& f) {
    f.field("color", &ParticleEmitter::color)
        .field("size", &ParticleEmitter::size)
        .field("endSize", &ParticleEmitter::endSize)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("rate", &ParticleEmitter::rate)
        .field("velocity", &ParticleEmitter::velocity)
        .field("spread", &ParticleEmitter::spread)
        .field("gravity", &ParticleEmitter::gravity)
        .field("minSpeed", &ParticleEmitter::minSpeed)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .field("glow", &ParticleEmitter::glow);
}

template <> void registerType<ParticleEmitter>() { addType<ParticleEmitter>("ParticleEmitter"); }

void ParticleEmitter::onActivate() {
    // Back after a pause in the hierarchy: start afresh where the object is now.
    particles_.clear();
    // A negative time makes the next advance() take dt 0, so the jump from the old position counts
    // as no speed.
    last_ = -1;
    owed_ = 0;
}

void ParticleEmitter::burst(int count) { pending_ += std::max(count, 0); }

void ParticleEmitter::emit(Vec3 at) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Vec3 v = object().rotation() * velocity + scatter(serial_++) * spread;
    particles_.push_back({.position = at, .velocity = v, .age = 0});
}

void ParticleEmitter::advance() {
    const double now = run().time().time;
    const Vec3 here = object().position();
    const float dt = last_ < 0 ? 0.0f : static_cast<float>(std::clamp(now - last_, 0.0, kMaxStep));
    const float speed = dt > 0 ? Vec3::distance(here, lastPosition_) / dt : 0.0f;
    last_ = now;
    lastPosition_ = here;

    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Erasing before emitting frees places under maxParticles for this step's new particles.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

    // A disabled emitter still moves what it has already emitted; queued bursts wait.
    if (!isActiveAndEnabled()) return;
    float due = rate * dt;
    // With minSpeed 2, speed 5 gives 2.5 times the rate. The 0.5 floor avoids dividing by zero
    // when minSpeed is 0.
    if (minSpeed >= 0) due = speed > minSpeed ? due * std::min(speed / std::max(minSpeed, 0.5f), 3.0f) : 0.0f;
    // Rate 10 at dt 0.05 owes half a particle, so one leaves every second step.
    owed_ = std::min(owed_ + due, static_cast<float>(maxParticles));
    for (; owed_ >= 1.0f; owed_ -= 1.0f) emit(here);
    for (; pending_ > 0; --pending_) emit(here);
}

} // namespace sc
