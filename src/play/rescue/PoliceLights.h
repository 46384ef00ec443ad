#pragma once
// PoliceLights: the ambulance's flashing lights and siren.
//
// While `activeLight` is on, the red and blue groups run a twelve-step pattern —
// red, dark, red, dark, blue, dark, blue, dark, then four dark steps — each step
// lasting 1 / `time` seconds of scaled time (the pattern freezes while the global
// time scale is 0), and the siren source is kept unmuted and playing. While it is
// off, both groups are dark and the siren is muted; each switch-off puts a newly
// drawn clip on the source, which the next switch-on plays. The step clock
// (`timer` counting 1 -> 0, `lightNum` 1..12) keeps its place while off.
//
// Moments: creation draws the first clip (the run's seeded random numbers) and plays
// it; every frame applies the switch.
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/graphics/Light.h"

class PoliceLights : public sc::Component {
public:
    bool activeLight = true;
    float time = 20; // flash steps per second
    sc::Ref<sc::AudioSource> policeAudioSource;
    std::vector<sc::AudioClipRef> policeAudioClips;
    std::vector<sc::Ref<sc::Light>> RedLights;
    std::vector<sc::Ref<sc::Light>> BlueLights;

    // The step clock, for tests and the driver.
    float stepTimer() const { return timer; }
    int step() const { return lightNum; }

    void onCreate() override;
    void onFrame() override;

    static void describe(sc::Fields<PoliceLights>& f);

private:
    // Puts a clip drawn uniformly from policeAudioClips on the source; false (and
    // nothing changes) when there are none.
    bool drawClip();
    static void setGroup(const std::vector<sc::Ref<sc::Light>>& group, bool on);

    float timer = 0;  // time left in the current step, 1 down to 0
    int lightNum = 0; // the current step, 1..12 once cycling
};
