/*
 * Turns physics into sound, camera shake and sparks along two separate paths. A collision is rated
 * by its relative speed alone and keeps no state. The frame check compares the body's speed with
 * the one kept from the last measured frame, so it catches a sharp slowdown whatever caused it.
 */
#include "play/objectives/ImpactFeedback.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Run.h"
#include "platform/graphics/ParticleEmitter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CameraShake.h"

template <> void sc::registerType<ImpactFeedback>() { sc::addType<ImpactFeedback>("ImpactFeedback"); }

void ImpactFeedback::describe(sc::Fields<ImpactFeedback>& f) {
    f.field("audio", &ImpactFeedback::audio)
        .field("shake", &ImpactFeedback::shake)
        .field("sparks", &ImpactFeedback::sparks)
        .field("crashClip", &ImpactFeedback::crashClip)
        .field("squealClip", &ImpactFeedback::squealClip)
        .field("minImpactSpeed", &ImpactFeedback::minImpactSpeed)
        .field("fullImpactSpeed", &ImpactFeedback::fullImpactSpeed)
        .field("squealDeceleration", &ImpactFeedback::squealDeceleration)
        .field("squealMinSpeed", &ImpactFeedback::squealMinSpeed)
        .field("sparkSpeed", &ImpactFeedback::sparkSpeed);
}

bool ImpactFeedback::feels() const { return !run().config().headless; }

void ImpactFeedback::onCollisionEnter(const sc::Contact& c) {
    if (!feels()) return;
    const float speed = c.relativeVelocity.length();
    if (speed < minImpactSpeed) return;
    // The floor of 0.01 keeps the division valid when fullImpactSpeed is not above minImpactSpeed.
    // With the defaults, a hit at 8 m/s gives (8 - 2) / 12 = 0.5: volume 0.675, kick 0.625 and 16
    // sparks.
    const float span = std::max(fullImpactSpeed - minImpactSpeed, 0.01f);
    const float hardness = std::clamp((speed - minImpactSpeed) / span, 0.0f, 1.0f);
    if (sc::AudioSource* source = audio.get(); source && crashClip)
        source->PlayOneShot(crashClip, 0.35f + 0.65f * hardness);
    if (sc::CameraShake* camera = shake.get()) camera->kick(0.25f + 0.75f * hardness);
    if (sc::ParticleEmitter* burst = sparks.get(); burst && speed >= sparkSpeed)
        burst->burst(8 + static_cast<int>(16 * hardness));
}

void ImpactFeedback::onFrame() {
    if (!feels()) return;
    const sc::Rigidbody* body = object().getComponent<sc::Rigidbody>();
    const float dt = run().time().deltaTime;
    // With no time elapsed the rate below would divide by zero; lastSpeed_ stays as it was for the
    // next measured frame.
    if (!body || dt <= 0) return;
    const float speed = body->velocity().length();
    const float shed = (lastSpeed_ - speed) / dt;
    const double now = run().time().time;
    // Tests the speed before the drop, so a dead stop from 10 m/s within one frame still counts.
    // The far negative start value of lastSqueal_ lets the first squeal through.
    if (lastSpeed_ >= squealMinSpeed && shed >= squealDeceleration && now - lastSqueal_ >= 1.0) {
        lastSqueal_ = now;
        if (sc::AudioSource* source = audio.get(); source && squealClip)
            source->PlayOneShot(squealClip, 0.8f);
    }
    lastSpeed_ = speed;
}
