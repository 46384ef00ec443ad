#pragma once
// The dispatch subject on our side: the same work as the baseline, acc += the
// frame's scaled delta, in its every-frame hook.
#include "platform/core/Component.h"

class FrameCounter : public sc::Component {
public:
    float acc = 0.0f;
    void onFrame() override;
};
