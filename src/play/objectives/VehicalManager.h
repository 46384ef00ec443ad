#pragma once
// VehicalManager: the scene's vehicles, all switched off before the first frame;
// afterwards at most one of them is in use, the one activated last. Activation by
// reference pays 10 points and remembers the vehicle as current; activation by
// index does neither. An index outside `vehicals` is a scene error.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class ScoreManager;
class Vehicle;

class VehicalManager : public sc::Component {
public:
    static constexpr float activationScore = 10;

    sc::Ref<ScoreManager> smgr;
    std::vector<sc::Ref<Vehicle>> vehicals;
    // The vehicle last activated by reference; may be preset in the editor.
    sc::Ref<Vehicle> currentVehical;

    void DeativateAllVehicles();
    void ActivateVehicle(int vehicleIndex);
    void ActivateVehicle(sc::Ref<Vehicle> vhcl);
    // Freezing is the global time scale's job; these do nothing.
    void PauseCurrentVehical() {}
    void resumeCurrentVehical() {}

    void onFirstFrame() override { DeativateAllVehicles(); }

    static void describe(sc::Fields<VehicalManager>& f);
};
