#pragma once
// SirenPitch: the siren rises as the vehicle it sits on (beside the body's Rigidbody)
// goes faster: `siren`'s pitch runs from `lowPitch` standing still to `highPitch` at
// `topSpeed` m/s and above. It sets nothing else: the emergency lights keep muting and
// choosing the siren's clip. Window runs only; a headless run does no work here.
// Moment: once a frame (onFrame).
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class AudioSource;
}

class SirenPitch : public sc::Component {
public:
    sc::Ref<sc::AudioSource> siren;
    float lowPitch = 0.92f;
    float highPitch = 1.2f;
    float topSpeed = 25.0f; // m/s

    void onFrame() override;

    static void describe(sc::Fields<SirenPitch>& f);
};
