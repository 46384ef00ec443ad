#pragma once
// Loader: a boot component. When it is created (with the scene that holds it) it creates
// the game state service, then the audio service, so both have loaded their settings
// before the scene's other components ask for them. A service that exists already is only
// looked up (a boot scene loaded again makes nothing new). No other moment is handled.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace Z {

class Loader : public sc::Component {
public:
    void onCreate() override;
};

} // namespace Z
