/*
 * Switches a vehicle's controls, cameras and driver figure together and moves its canvas in the
 * drawing order. SetVehicleActive is the single way in and repeats the work even for an unchanged
 * value. VehicleControls must be set and have a parent in both directions, because the canvas is
 * searched from that parent. Activation demands a canvas, whereas deactivation accepts finding
 * none.
 */
#include "play/objectives/Vehicle.h"

#include "platform/core/SceneError.h"
#include "platform/ui/Canvas.h"

template <> void sc::registerType<Vehicle>() { sc::addType<Vehicle>("Vehicle"); }

void Vehicle::describe(sc::Fields<Vehicle>& f) {
    f.field("isActive", &Vehicle::isActive)
        .field("VehicleObject", &Vehicle::VehicleObject)
        .field("VehicleControls", &Vehicle::VehicleControls)
        .field("VehicleCameras", &Vehicle::VehicleCameras)
        .field("PlayerLandingPoint", &Vehicle::PlayerLandingPoint)
        .field("DriverCharacter", &Vehicle::DriverCharacter)
        .field("enableOnActive", &Vehicle::enableOnActive)
        .field("DisableOnActive", &Vehicle::DisableOnActive)
        .property("VehicleActive", &Vehicle::VehicleActive, &Vehicle::SetVehicleActive);
}

void Vehicle::SetVehicleActive(bool value) {
    // Stored before the switching, so objects that wake up during it already read the new state.
    isActive = value;
    if (value)
        activateVehicle();
    else
        deactivateVehicle();
}

namespace {
// Lets a vehicle go without cameras or a driver figure.
void setActiveIfSet(const sc::Ref<sc::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

// The first active canvas in the subtree of the controls' parent, the parent itself
// included. Inactive panels are skipped, so controls sharing one parent find their
// own canvas, the one just switched on.
sc::Canvas* controlsCanvas(const sc::Ref<sc::SceneObject>& controls) {
    sc::Ref<sc::SceneObject> parent = controls->parent();
    if (!parent) throw sc::SceneError(controls->path() + " has no parent to hold the controls' canvas");
    return parent->getComponentInChildren<sc::Canvas>();
}
} // namespace

void Vehicle::activateVehicle() {
    setActiveIfSet(VehicleControls, true);
    setActiveIfSet(VehicleCameras, true);
    setActiveIfSet(DriverCharacter, true);
    // Entries in both lists must be set. An object named in both ends up off, because the
    // disabling loop runs second.
    for (const auto& o : enableOnActive) o->setActive(true);
    for (const auto& o : DisableOnActive) o->setActive(false);
    // Searched only after the controls are on, since a canvas inside inactive controls would be
    // passed over.
    sc::Canvas* canvas = controlsCanvas(VehicleControls);
    if (!canvas) throw sc::SceneError("no Canvas under " + VehicleControls->parent()->path());
    canvas->sortingOrder = 1;
    isActive = true;
}

void Vehicle::deactivateVehicle() {
    setActiveIfSet(VehicleControls, false);
    setActiveIfSet(VehicleCameras, false);
    setActiveIfSet(DriverCharacter, false);
    // With the controls already off there may be no active canvas left under the parent, so a null
    // result is normal here.
    if (sc::Canvas* canvas = controlsCanvas(VehicleControls)) canvas->sortingOrder = 0;
    isActive = false;
}
