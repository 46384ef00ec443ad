#pragma once
// The colours a humanoid figure is drawn in (HumanoidLook sets them per figure).
#include "platform/math/Color.h"

namespace sc {

struct RigColours {
    Color skin{0.87f, 0.7f, 0.58f, 1};
    Color shirt{0.25f, 0.45f, 0.75f, 1};
    Color trousers{0.2f, 0.22f, 0.28f, 1};
    Color shoes{0.12f, 0.1f, 0.09f, 1};
};

} // namespace sc
