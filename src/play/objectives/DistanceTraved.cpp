/*
 * Sums the length of each frame's step from the position kept the frame before.
 */
#include "play/objectives/DistanceTraved.h"

template <> void sc::registerType<DistanceTraved>() { sc::addType<DistanceTraved>("DistanceTraved"); }

void DistanceTraved::describe(sc::Fields<DistanceTraved>& f) {
    f.field("carController", &DistanceTraved::carController)
        .field("distanceCovered", &DistanceTraved::distanceCovered);
}

void DistanceTraved::onFrame() {
    const sc::Vec3 p = carController->position();
    // Moving 3 out and 3 back adds 6, not 0.
    distanceCovered += sc::Vec3::distance(p, oldPosition);
    oldPosition = p;
}
