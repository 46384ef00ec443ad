/*
 * Registers the ad choices, humanoid look and mesh renderer component types in a single call.
 */
#include "platform/view/ViewTypes.h"

#include "platform/core/Fields.h"
#include "platform/view/AdChoices.h"
#include "platform/view/HumanoidLook.h"
#include "platform/view/MeshRenderer.h"

namespace sc {
// Explicit specialisations have to be declared before the calls below, which would otherwise
// instantiate the primary template.
template <> void registerType<AdChoices>();
template <> void registerType<HumanoidLook>();
template <> void registerType<MeshRenderer>();
} // namespace sc

namespace sc::view {

void registerTypes() {
    sc::registerType<sc::AdChoices>();
    sc::registerType<sc::HumanoidLook>();
    sc::registerType<sc::MeshRenderer>();
}

} // namespace sc::view
