#include "play/rescue/RadarNorth.h"

#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

template <> void sc::registerType<RadarNorth>() { sc::addType<RadarNorth>("RadarNorth"); }

void RadarNorth::describe(sc::Fields<RadarNorth>& f) {
    f.field("radar", &RadarNorth::radar)
        .field("mark", &RadarNorth::mark)
        .field("rimRadius", &RadarNorth::rimRadius);
}

void RadarNorth::onFrame() {
    const sc::SceneObject* player = radar->player.get();
    if (!player) return;
    // North (+z) in the player's frame: ahead = cos(yaw), right = -sin(yaw); the radar
    // draws ahead upwards (canvas y grows downwards) and right to the right.
    const sc::Vec3 f = player->forward();
    const float yaw = std::atan2(f.x, f.z);
    mark->rect.x = -std::sin(yaw) * rimRadius;
    mark->rect.y = -std::cos(yaw) * rimRadius;
}
