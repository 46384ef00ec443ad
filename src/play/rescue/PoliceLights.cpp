/*
 * Steps a flash pattern and keeps the siren's mute state in line with one switch. With the switch
 * on, a frame advances the step clock, then unmutes the siren, then lets the current step set both
 * light groups. With it off, the source's own mute flag tells whether the switch-off was already
 * handled.
 */
#include "play/rescue/PoliceLights.h"

#include "platform/core/Run.h"

template <> void sc::registerType<PoliceLights>() { sc::addType<PoliceLights>("PoliceLights"); }

void PoliceLights::describe(sc::Fields<PoliceLights>& f) {
    f.field("activeLight", &PoliceLights::activeLight)
        .field("time", &PoliceLights::time)
        .field("policeAudioSource", &PoliceLights::policeAudioSource)
        .field("policeAudioClips", &PoliceLights::policeAudioClips)
        .field("RedLights", &PoliceLights::RedLights)
        .field("BlueLights", &PoliceLights::BlueLights)
        .field("timer", &PoliceLights::timer)
        .field("lightNum", &PoliceLights::lightNum);
}

bool PoliceLights::drawClip() {
    if (policeAudioClips.empty()) return false;
    // The upper bound has to be exclusive, as the result indexes the list directly: three clips
    // give 0, 1 or 2.
    const int i = run().random().range(0, static_cast<int>(policeAudioClips.size()));
    policeAudioSource->setClip(policeAudioClips[static_cast<size_t>(i)]);
    return true;
}

void PoliceLights::setGroup(const std::vector<sc::Ref<sc::Light>>& group, bool on) {
    for (const auto& light : group) light->setEnabled(on);
}

void PoliceLights::onCreate() {
    if (drawClip()) policeAudioSource->Play();
}

// Moves `current` toward `target` by at most `maxDelta`, never past it.
static float moveTowards(float current, float target, float maxDelta) {
    const float gap = target - current;
    if ((gap < 0 ? -gap : gap) <= maxDelta) return target;
    return current + (gap < 0 ? -maxDelta : maxDelta);
}

void PoliceLights::onFrame() {
    if (!activeLight) {
        // An unset source is passed over here as on the switched-on path, so the
        // lights still go dark. With no clips the current one stays and is muted.
        if (policeAudioSource && !policeAudioSource->mute()) {
            // The mute below closes this branch for later frames, so one switch-off draws one
            // clip.
            drawClip();
            policeAudioSource->setMute(true);
        }
        setGroup(RedLights, false);
        setGroup(BlueLights, false);
        return;
    }
    // At 20 steps per second a 0.016 s frame takes off 0.32, so 1 goes to 0.68, 0.36, 0.04 and 0:
    // a new step every fourth frame.
    timer = moveTowards(timer, 0, run().time().deltaTime * time);
    // The exact comparison works because moveTowards returns the target itself on arrival. A frame
    // longer than a step still advances by one.
    if (timer == 0) {
        timer = 1;
        if (++lightNum > 12) lightNum = 1;
    }
    if (policeAudioSource) {
        policeAudioSource->setMute(false);
        if (!policeAudioSource->isPlaying()) policeAudioSource->Play();
    }
    switch (lightNum) {
    case 1:
    case 3:
        setGroup(RedLights, true);
        setGroup(BlueLights, false);
        break;
    case 5:
    case 7:
        setGroup(BlueLights, true);
        setGroup(RedLights, false);
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        setGroup(RedLights, false);
        setGroup(BlueLights, false);
        break;
    default: // 9..12: dark, as step 8 left them
        break;
    }
}
