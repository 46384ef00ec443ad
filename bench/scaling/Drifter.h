#pragma once
// The per-object work of the scaling bench: each frame the component moves its
// object along its own velocity by the frame's scaled delta (metres per second).
#include "platform/core/Component.h"
#include "platform/math/Vec3.h"

class Drifter : public sc::Component {
public:
    sc::Vec3 velocity{1.0f, 0.0f, 0.5f};
    void onFrame() override;
};
