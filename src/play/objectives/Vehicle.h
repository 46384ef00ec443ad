#pragma once
// Vehicle: what belongs to one drivable vehicle besides its body — its on-screen
// controls, cameras, driver figure and lists of objects to switch while it is in
// use. Activation also raises the sorting order of the first active canvas under
// the controls' parent to 1 so these controls draw on top; deactivation puts it
// back to 0 when one is found. Deactivation leaves enableOnActive and
// DisableOnActive as activation switched them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class Vehicle : public sc::Component {
public:
    sc::Ref<sc::SceneObject> VehicleObject;   // not used
    sc::Ref<sc::SceneObject> VehicleControls; // its parent's subtree must hold a canvas
    sc::Ref<sc::SceneObject> VehicleCameras;
    sc::Ref<sc::SceneObject> PlayerLandingPoint; // a transform; not used
    sc::Ref<sc::SceneObject> DriverCharacter;
    std::vector<sc::Ref<sc::SceneObject>> enableOnActive;
    std::vector<sc::Ref<sc::SceneObject>> DisableOnActive;

    // Property VehicleActive: writing runs the activation (true) or deactivation
    // (false), also when the value does not change.
    bool VehicleActive() const { return isActive; }
    void SetVehicleActive(bool value);

    static void describe(sc::Fields<Vehicle>& f);

private:
    void activateVehicle();
    void deactivateVehicle();

    bool isActive = false;
};
