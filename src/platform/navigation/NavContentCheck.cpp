// The content validator's check of the navigation mesh's bound (NavBuildBound.h):
// a scene whose static colliders would make the build too large loads with no mesh,
// so `--check-content` reports it, naming the colliders responsible. Runs on the
// built, lifeless scene: objects count by their own active flags.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <vector>

#include "platform/content/ContentReport.h"
#include "platform/content/SceneCheckRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavBuildBound.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavSceneGeometry.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/Collider.h"

namespace sc {

namespace {

struct StaticCollider {
    std::string place;
    double cells;
    Vec3 lo, hi;
};

std::string placeOf(const Collider& c) {
    const SceneObject& o = c.object();
    size_t index = 0;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (&o.componentAt(i) == &c) index = i;
    return "object \"" + o.path() + "\", components[" + std::to_string(index) + "] (" + c.type().name + ")";
}

void checkNavigationBound(const World& world, const std::string& file, ContentReport& report) {
    const NavAgentSettings settings; // the run's walkers use the defaults
    NavMeshBuilder all;
    std::vector<StaticCollider> colliders;
    for (const Ref<SceneObject>& r : world.allObjects()) {
        const SceneObject* o = r.get();
        if (!o) continue;
        for (Collider* c : o->getComponents<Collider>()) {
            if (!NavSceneGeometry::isStaticAsBuilt(*c)) continue;
            NavMeshBuilder one;
            NavSceneGeometry::addCollider(*c, one);
            NavSceneGeometry::addCollider(*c, all);
            Vec3 lo{}, hi{};
            one.bounds(lo, hi);
            colliders.push_back({placeOf(*c), one.cells(settings), lo, hi});
        }
    }
    if (colliders.empty() || all.cells(settings) <= NavBuildBound::kMaxCells) return;
    const auto tooLarge = [](const StaticCollider& c) { return !(c.cells <= NavBuildBound::kMaxCells); };
    const std::string consequence = "; the scene would get no navigation mesh";
    if (std::any_of(colliders.begin(), colliders.end(), tooLarge)) {
        for (const StaticCollider& c : colliders)
            if (tooLarge(c))
                report.error(file, c.place,
                             "navigation mesh: this collider is too large to build: " +
                                 NavBuildBound::exceeded(c.lo, c.hi, settings) + consequence);
        return;
    }
    // Each is small but they lie far apart: name the ones on the scene's edges.
    std::vector<const StaticCollider*> edges;
    auto extreme = [&](auto key) {
        const auto it = std::max_element(colliders.begin(), colliders.end(),
                                         [&](const auto& a, const auto& b) { return key(a) < key(b); });
        if (std::find(edges.begin(), edges.end(), &*it) == edges.end()) edges.push_back(&*it);
    };
    extreme([](const StaticCollider& c) { return -c.lo.x; });
    extreme([](const StaticCollider& c) { return c.hi.x; });
    extreme([](const StaticCollider& c) { return -c.lo.z; });
    extreme([](const StaticCollider& c) { return c.hi.z; });
    Vec3 lo{}, hi{};
    all.bounds(lo, hi);
    for (const StaticCollider* c : edges)
        report.error(
            file, c->place,
            "navigation mesh: the static colliders lie too far apart (this one is on an edge of them): " +
                NavBuildBound::exceeded(lo, hi, settings) + consequence);
}

} // namespace

namespace navigation {
void addSceneChecks(SceneCheckRegistry& registry) {
    registry.add({.name = "navigation mesh bound", .run = checkNavigationBound});
}
} // namespace navigation

} // namespace sc
