/*
 * Registers the navigation component types and their scene check.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/content/SceneCheckRegistry.h"
#include "platform/core/Fields.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Radar.h"
#include "platform/navigation/RadarMarker.h"

namespace sc {
// These specialisations are defined beside their classes; declaring them before the calls below
// keeps the compiler from instantiating the general template instead.
template <> void registerType<NavMeshAgent>();
template <> void registerType<Radar>();
template <> void registerType<RadarMarker>();
} // namespace sc

namespace sc::navigation {

void registerTypes() {
    addSceneChecks(SceneCheckRegistry::instance());
    sc::registerType<sc::NavMeshAgent>();
    sc::registerType<sc::Radar>();
    sc::registerType<sc::RadarMarker>();
}

} // namespace sc::navigation
