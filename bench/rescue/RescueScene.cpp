/*
 * Builds the scene in one pass: small helpers create an object, place it and give it a collider,
 * and each hands back a reference for further setup. Order matters because later parts point at
 * earlier ones. The ambulance comes before the radar, the camera and the walkers that refer to it,
 * and the characters come last, so leaving them out only ends the build early.
 */
#include "RescueScene.h"

#include <cmath>

#include "RescueStandIns.h"
#include "platform/animation/SmoothFollow.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/RadarMarker.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace bench {

namespace {

using sc::SceneObject;
using sc::Vec3;
using sc::World;

sc::BoxCollider& box(SceneObject& o, Vec3 size, bool trigger = false) {
    auto& c = o.addComponent<sc::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

// Positions are scene coordinates even under a parent: the ambulance's lights get its circle
// point, not an offset.
SceneObject& place(World& w, const char* name, Vec3 at, sc::Ref<SceneObject> parent = {}) {
    SceneObject& o = w.createObject(name, parent);
    o.setPosition(at);
    return o;
}

SceneObject& person(World& w, const char* name, Vec3 at, sc::Ref<SceneObject> parent = {}) {
    SceneObject& o = place(w, name, at, parent);
    auto& capsule = o.addComponent<sc::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    // Half of the 1.8 height, so the capsule spans 0 to 1.8 and the object's origin is at the
    // feet.
    capsule.center = {0, 0.9f, 0};
    return o;
}

Vec3 onCircle(float radius, float angle, float y = 0) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

} // namespace

bool RescueScene::buildScene(const std::string&, World& w) {
    constexpr float kTurn = 6.2831853f;
    // Centre at -0.5 with height 1 puts the top at y = 0, where the people stand.
    box(place(w, "Ground", {0, -0.5f, 0}), {120, 1, 120});
    for (int i = 0; i < 12; ++i) box(place(w, "Building", onCircle(50, kTurn * float(i) / 12, 3)), {8, 6, 8});
    for (int i = 0; i < 4; ++i) {
        // A quarter turn apart on the ambulance's own radius of 20, so its drive passes through
        // each ring; ring 0 lies at its start.
        SceneObject& ring = place(w, "Ring", onCircle(20, kTurn * float(i) / 4, 1));
        ring.setTag(i % 2 ? "ring" : "Ring");
        box(ring, {6, 2, 6}, true);
    }
    SceneObject& cube = place(w, "Cube", {4, 1, 0});
    box(cube, {1.5f, 2, 1.5f}, true);

    SceneObject& ambulance = place(w, "Ambulance", onCircle(20, 0, 1));
    ambulance.setTag("Player");
    // Kinematic, because AmbulanceStandIn sets the position itself every frame.
    ambulance.addComponent<sc::Rigidbody>().setKinematic(true);
    box(ambulance, {2.2f, 2, 5});
    ambulance.addComponent<AmbulanceStandIn>();
    auto& lights = ambulance.addComponent<LightsStandIn>();
    for (int i = 0; i < 4; ++i) {
        SceneObject& l = place(w, i < 2 ? "Red" : "Blue", onCircle(20, 0, 2.2f), ambulance.ref());
        auto& light = l.addComponent<sc::Light>();
        (i < 2 ? lights.red : lights.blue).push_back(sc::Ref<sc::Light>(&light));
    }

    SceneObject& destinations = place(w, "destination", {});
    for (int i = 0; i < 10; ++i) {
        SceneObject& d = place(w, "Destination", onCircle(25.0f + float(i) * 3, kTurn * float(i) / 10),
                               destinations.ref());
        // Shows destinations 0, 3, 6 and 9, four of the ten.
        d.addComponent<sc::RadarMarker>().show = i % 3 == 0;
    }
    SceneObject& minimap = place(w, "Minimap", {});
    auto& radar = minimap.addComponent<sc::Radar>();
    radar.player = ambulance.ref();
    radar.range = 40;
    minimap.addComponent<HudStandIn>().radar = sc::Ref<sc::Radar>(&radar);

    SceneObject& camera = place(w, "Camera", {0, 10, -10});
    auto& follow = camera.addComponent<sc::SmoothFollow>();
    follow.target = ambulance.ref();

    if (!characters_) return true;

    for (int i = 0; i < 2; ++i) {
        // The ends lie half a turn apart: walker 0 goes from x = 10 to x = -10 and walker 1 the
        // other way, along the same line.
        const Vec3 a = onCircle(10, kTurn * float(i) / 2), b = onCircle(10, kTurn * float(i) / 2 + kTurn / 2);
        SceneObject& walker = person(w, "Medic", a);
        walker.setTag("medic");
        walker.addComponent<sc::NavMeshAgent>().speed = 2.0f;
        walker.addComponent<sc::Animator>();
        auto& walk = walker.addComponent<WalkerStandIn>();
        walk.a = a;
        walk.b = b;
        SceneObject& load = place(w, "Box", a + Vec3{-0.25f, 1.0f, 0.35f}, walker.ref());
        auto& ik = walker.addComponent<HandIkStandIn>();
        ik.hand = load.ref();
        ik.look = ambulance.ref();
        // The first walker takes the camera over from the ambulance, which stays the target
        // without characters.
        if (i == 0) follow.target = walker.ref();
    }
    SceneObject& audience = place(w, "Audience", {});
    for (int g = 0; g < 15; ++g) {
        SceneObject& group = place(w, "Group", onCircle(35, kTurn * float(g) / 15), audience.ref());
        for (int p = 0; p < 3; ++p) {
            SceneObject& b =
                person(w, "Bystander", group.position() + Vec3{float(p) * 0.8f, 0, 0}, group.ref());
            b.setTag("audience");
            // 15 groups of 3 give 45 animators, 47 with the walkers.
            b.addComponent<sc::Animator>();
        }
    }
    return true;
}

} // namespace bench
