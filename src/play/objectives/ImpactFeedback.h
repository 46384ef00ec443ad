#pragma once
// ImpactFeedback: what the driver feels of the vehicle it sits on (beside the body's
// Rigidbody). A collision at `minImpactSpeed` or more plays `crashClip` once on `audio`,
// louder the harder the hit, and kicks the follow camera's `shake`; braking or hitting
// hard enough to shed `squealDeceleration` m/s of speed per second from above
// `squealMinSpeed` plays `squealClip`, at most once a second. A hit at `sparkSpeed` or
// more throws a burst of `sparks` (a particle emitter at the vehicle's front).
// Window runs only: a headless run has nobody to feel it, and does no work here.
// Moments: collisions after the fixed step (onCollisionEnter); the speed check once a
// frame (onFrame), on the scaled delta.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class AudioSource;
class CameraShake;
class ParticleEmitter;
} // namespace sc

class ImpactFeedback : public sc::Component {
public:
    sc::Ref<sc::AudioSource> audio;
    sc::Ref<sc::CameraShake> shake;
    sc::Ref<sc::ParticleEmitter> sparks;
    sc::AudioClipRef crashClip = sc::AudioClipRef::builtin("crash");
    sc::AudioClipRef squealClip = sc::AudioClipRef::builtin("squeal");
    float minImpactSpeed = 2.0f;     // m/s of relative speed: softer touches pass unfelt
    float fullImpactSpeed = 14.0f;   // m/s: full volume and the strongest shake
    float squealDeceleration = 9.0f; // m/s lost per second
    float squealMinSpeed = 8.0f;     // m/s
    float sparkSpeed = 6.0f;         // m/s of relative speed

    void onCollisionEnter(const sc::Contact& c) override;
    void onFrame() override;

    static void describe(sc::Fields<ImpactFeedback>& f);

private:
    bool feels() const;
    float lastSpeed_ = 0;
    double lastSqueal_ = -1e9;
};
