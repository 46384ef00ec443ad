/*
 * Keeps the listed vehicles exclusive by switching all of them off before switching the chosen one
 * on. Both ActivateVehicle overloads share that sequence, but only the one taking a reference goes
 * through the ScoreManager and updates currentVehical. Entries in vehicals must be set, since each
 * is called without a check.
 */
#include "play/objectives/VehicalManager.h"

#include <algorithm>

#include "platform/core/ElementAt.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "play/objectives/ScoreManager.h"
#include "play/objectives/Vehicle.h"

template <> void sc::registerType<VehicalManager>() { sc::addType<VehicalManager>("VehicalManager"); }

void VehicalManager::describe(sc::Fields<VehicalManager>& f) {
    // The casts below select one overload each, because the bare name ActivateVehicle is ambiguous
    // as a member pointer.
    f.field("smgr", &VehicalManager::smgr)
        .field("vehicals", &VehicalManager::vehicals)
        .field("currentVehical", &VehicalManager::currentVehical)
        .method("DeativateAllVehicles", &VehicalManager::DeativateAllVehicles)
        .method("ActivateVehicle",
                static_cast<void (VehicalManager::*)(int)>(&VehicalManager::ActivateVehicle))
        .method("ActivateVehicle",
                static_cast<void (VehicalManager::*)(sc::Ref<Vehicle>)>(&VehicalManager::ActivateVehicle))
        .method("PauseCurrentVehical", &VehicalManager::PauseCurrentVehical)
        .method("resumeCurrentVehical", &VehicalManager::resumeCurrentVehical);
}

void VehicalManager::DeativateAllVehicles() {
    for (const auto& v : vehicals) v->SetVehicleActive(false);
}

void VehicalManager::ActivateVehicle(int vehicleIndex) {
    // Looked up before anything is switched off, so a bad index is caught while the vehicles are
    // still as they were.
    const sc::Ref<Vehicle>& chosen = sc::elementAt(vehicals, vehicleIndex, "vehicals");
    DeativateAllVehicles();
    chosen->SetVehicleActive(true);
}

// The points are paid first, also for a vehicle that is not one of the manager's.
void VehicalManager::ActivateVehicle(sc::Ref<Vehicle> vhcl) {
    smgr->AddScore(activationScore);
    run().log().info("Activating Vehicle Named:" + vhcl->object().name());
    // A vehicle outside the list changes neither the active vehicle nor currentVehical.
    if (std::find(vehicals.begin(), vehicals.end(), vhcl) == vehicals.end()) return;
    // The chosen vehicle is switched off here too if it was already in use, so the next line must
    // follow, not precede.
    DeativateAllVehicles();
    vhcl->SetVehicleActive(true);
    currentVehical = vhcl;
}
