/*
 * Registers the physics component types through one call, registerTypes, so that startup code
 * needs to know a single function.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/Fields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/VehicleController.h"

namespace sc {
// These specializations must be declared before registerTypes uses them; otherwise each call would
// instantiate the general template instead.
template <> void registerType<BoxCollider>();
template <> void registerType<CapsuleCollider>();
template <> void registerType<Rigidbody>();
template <> void registerType<SphereCollider>();
template <> void registerType<VehicleController>();
} // namespace sc

namespace sc::physics {

void registerTypes() {
    sc::registerType<sc::BoxCollider>();
    sc::registerType<sc::CapsuleCollider>();
    sc::registerType<sc::Rigidbody>();
    sc::registerType<sc::SphereCollider>();
    sc::registerType<sc::VehicleController>();
}

} // namespace sc::physics
