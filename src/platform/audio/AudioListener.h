#pragma once
// AudioListener: marks the object the run hears from. The first enabled listener
// on an active object sets the device's listener position and orientation at the
// end of every frame (AudioService). Several listeners are allowed; the game warns
// about them itself where it cares.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class AudioListener : public Component {
public:
    static void describe(Fields<AudioListener>&) {}

    // Created and destroyed: joins and leaves the run's roster of listeners, which the
    // audio service walks at every frame's end instead of searching the world.
    void onCreate() final;
    void onDestroy() final;
};

} // namespace sc
