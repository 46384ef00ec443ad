/*
 * Lists the shown markers near the player, with offsets turned into the player's own ground-plane
 * axes.
 */
#include "platform/navigation/Radar.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/navigation/RadarMarker.h"

namespace sc {

std::vector<RadarBlip> Radar::markersInRange() const {
    std::vector<RadarBlip> out;
    const SceneObject* p = player.get();
    if (!p) return out;
    const Vec3 centre = p->position();
    // The player's heading on the ground plane; straight up or down counts as +z.
    Vec3 ahead = p->forward();
    ahead.y = 0.0f;
    ahead = ahead.normalized();
    if (ahead.sqrLength() == 0.0f) ahead = Vec3::forward();
    // A quarter turn of the heading: facing +z (0, 0, 1) gives right = (1, 0, 0).
    const Vec3 right{ahead.z, 0.0f, -ahead.x};

    for (RadarMarker* m : world().findAll<RadarMarker>()) {
        if (!m->show || !m->enabled()) continue;
        Vec3 d = m->object().position() - centre;
        d.y = 0.0f;
        const float distance = d.length();
        // A marker at exactly `range` still counts.
        if (distance > range) continue;
        // With the player facing +x, a marker 10 m further along x gets offset (0, 0, 10).
        out.push_back({Ref<RadarMarker>(m), {d.dot(right), 0.0f, d.dot(ahead)}, distance});
    }
    return out;
}

void Radar::describe(Fields<Radar>& f) { f.field("player", &Radar::player).field("range", &Radar::range); }

template <> void registerType<Radar>() { addType<Radar>("Radar"); }

} // namespace sc
