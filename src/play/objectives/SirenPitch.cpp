/*
 * Maps the body's speed to the siren's pitch by linear interpolation, doing nothing in a frame
 * where the source or the Rigidbody is missing.
 */
#include "play/objectives/SirenPitch.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Run.h"
#include "platform/physics/Rigidbody.h"

template <> void sc::registerType<SirenPitch>() { sc::addType<SirenPitch>("SirenPitch"); }

void SirenPitch::describe(sc::Fields<SirenPitch>& f) {
    f.field("siren", &SirenPitch::siren)
        .field("lowPitch", &SirenPitch::lowPitch)
        .field("highPitch", &SirenPitch::highPitch)
        .field("topSpeed", &SirenPitch::topSpeed);
}

void SirenPitch::onFrame() {
    if (run().config().headless) return;
    sc::AudioSource* source = siren.get();
    const sc::Rigidbody* body = object().getComponent<sc::Rigidbody>();
    if (!source || !body) return;
    // The lower limit of 0.1 prevents division by zero or a negative topSpeed. With the defaults,
    // 12.5 m/s gives t = 0.5 and a pitch of 0.92 + 0.28 * 0.5 = 1.06. The length covers all axes,
    // so vertical motion counts as speed.
    const float t = std::clamp(body->velocity().length() / std::max(topSpeed, 0.1f), 0.0f, 1.0f);
    source->setPitch(lowPitch + (highPitch - lowPitch) * t);
}
