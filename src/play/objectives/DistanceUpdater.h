#pragma once
// DistanceUpdater: shows an odometer's distance, truncated to whole units, on the
// 3D text (TextMesh) of its own object every frame.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class DistanceTraved;

class DistanceUpdater : public sc::Component {
public:
    sc::Ref<DistanceTraved> distanceScript;

    void onFrame() override;

    static void describe(sc::Fields<DistanceUpdater>& f);

private:
    float distance = 0; // last value read
};
