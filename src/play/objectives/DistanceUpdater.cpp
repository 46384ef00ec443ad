/*
 * Copies the odometer's running total into its own object's text each frame.
 */
#include "play/objectives/DistanceUpdater.h"

#include <cmath>
#include <string>

#include "platform/core/ElementAt.h"
#include "platform/ui/TextMesh.h"
#include "play/objectives/DistanceTraved.h"

template <> void sc::registerType<DistanceUpdater>() { sc::addType<DistanceUpdater>("DistanceUpdater"); }

void DistanceUpdater::describe(sc::Fields<DistanceUpdater>& f) {
    f.field("distanceScript", &DistanceUpdater::distanceScript);
}

void DistanceUpdater::onFrame() {
    distance = distanceScript->distanceCovered;
    sc::TextMesh& text = object().require<sc::TextMesh>();
    // The integer cast keeps decimals out of the text: 12.9 shows as "12", where a float would
    // print "12.000000".
    text.text = std::to_string(static_cast<long long>(std::trunc(distance)));
}
