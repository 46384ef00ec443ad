#pragma once
// DistanceTraved: an odometer summing the straight-line 3D distance that
// `carController` moves between frames (vertical moves included, no minimum step,
// no reset), in world units.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class DistanceTraved : public sc::Component {
public:
    sc::Ref<sc::SceneObject> carController; // the measured transform; must be set
    float distanceCovered = 0;

    void onFirstFrame() override { oldPosition = carController->position(); }
    void onFrame() override;

    static void describe(sc::Fields<DistanceTraved>& f);

private:
    sc::Vec3 oldPosition;
};
