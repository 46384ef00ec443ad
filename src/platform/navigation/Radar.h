#pragma once
// The radar minimap's model: which markers it draws and where. Sits on the minimap
// panel; drawing it is the renderer's business.
//
// markersInRange(): every shown RadarMarker (RadarMarker.h) whose object lies within
// `range` metres of `player` on the ground plane (height ignored), in the markers'
// creation order, each with its place relative to the player: x to the player's
// right, z ahead of it (metres, on the ground plane). No player (unset or
// destroyed): nothing is in range.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace sc {

class RadarMarker;

struct RadarBlip {
    Ref<RadarMarker> marker;
    Vec3 offset;    // x right of the player, z ahead, y 0
    float distance; // metres on the ground plane
};

class Radar : public Component {
public:
    Ref<SceneObject> player; // the player's vehicle
    float range = 150.0f;    // metres

    std::vector<RadarBlip> markersInRange() const;

    static void describe(Fields<Radar>& f);
};

} // namespace sc
