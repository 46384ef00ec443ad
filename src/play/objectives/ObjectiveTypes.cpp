/*
 * Gathers the registration of the objective components in one function, so that a single call
 * makes them known to the engine. The specialisations of sc::registerType are defined beside their
 * classes; this code declares them and then calls them one by one. The two lists name the same
 * types, and a new component needs an entry in both besides its own definition.
 */
#include "play/objectives/ObjectiveTypes.h"

#include "platform/core/Fields.h"
#include "play/objectives/BodyCollision.h"
#include "play/objectives/DistanceTraved.h"
#include "play/objectives/DistanceUpdater.h"
#include "play/objectives/Environment.h"
#include "play/objectives/EscapeKeyHandler.h"
#include "play/objectives/GamePlayManager.h"
#include "play/objectives/GameTime.h"
#include "play/objectives/Health.h"
#include "play/objectives/HealthManager.h"
#include "play/objectives/Level.h"
#include "play/objectives/LevelManager.h"
#include "play/objectives/LevelObject.h"
#include "play/objectives/LinkedLevels.h"
#include "play/objectives/PauseToggle.h"
#include "play/objectives/RemoveIceObjective.h"
#include "play/objectives/RemoveShadowsInLowFps.h"
#include "play/objectives/ScaleBarByHealth.h"
#include "play/objectives/ScoreManager.h"
#include "play/objectives/VehicalManager.h"
#include "play/objectives/Vehicle.h"
#include "play/objectives/YardGuide.h"
#include "play/objectives/YardResults.h"

namespace sc {
// These declarations have to come before the calls below: without one, the call would instantiate
// the general template, which C++ forbids for a type that is specialised elsewhere. The leading ::
// takes the class from the global namespace even if sc holds a type of the same name.
template <> void registerType<::BodyCollision>();
template <> void registerType<::DistanceTraved>();
template <> void registerType<::DistanceUpdater>();
template <> void registerType<::Environment>();
template <> void registerType<::EscapeKeyHandler>();
template <> void registerType<::GamePlayManager>();
template <> void registerType<::GameTime>();
template <> void registerType<::Health>();
template <> void registerType<::HealthManager>();
template <> void registerType<::Level>();
template <> void registerType<::LevelManager>();
template <> void registerType<::LevelObject>();
template <> void registerType<::LinkedLevels>();
template <> void registerType<::PauseToggle>();
template <> void registerType<::RemoveIceObjective>();
template <> void registerType<::RemoveShadowsInLowFps>();
template <> void registerType<::ScaleBarByHealth>();
template <> void registerType<::YardGuide>();
template <> void registerType<::YardResults>();
template <> void registerType<::ScoreManager>();
template <> void registerType<::VehicalManager>();
template <> void registerType<::Vehicle>();
} // namespace sc

namespace Z::objectives {

// The direct calls also give the linker a reference to each listed component's code, which keeps
// that code in the program when it comes from a static library. A type that is declared and called
// here but has no definition fails at link time.
void registerTypes() {
    sc::registerType<::BodyCollision>();
    sc::registerType<::DistanceTraved>();
    sc::registerType<::DistanceUpdater>();
    sc::registerType<::Environment>();
    sc::registerType<::EscapeKeyHandler>();
    sc::registerType<::GamePlayManager>();
    sc::registerType<::GameTime>();
    sc::registerType<::Health>();
    sc::registerType<::HealthManager>();
    sc::registerType<::Level>();
    sc::registerType<::LevelManager>();
    sc::registerType<::LevelObject>();
    sc::registerType<::LinkedLevels>();
    sc::registerType<::PauseToggle>();
    sc::registerType<::RemoveIceObjective>();
    sc::registerType<::RemoveShadowsInLowFps>();
    sc::registerType<::ScaleBarByHealth>();
    sc::registerType<::YardGuide>();
    sc::registerType<::YardResults>();
    sc::registerType<::ScoreManager>();
    sc::registerType<::VehicalManager>();
    sc::registerType<::Vehicle>();
}

} // namespace Z::objectives
