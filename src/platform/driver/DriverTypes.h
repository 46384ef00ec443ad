#pragma once
namespace sc {

class StepRegistry;

namespace driver {

// Adds the steps this library has beyond the runtime's own (BuiltinSteps.h): "ad" and
// "adstate", "app", "tilt" and "touch", "drive", in that order. Called once, by the
// game's registerGameTypes().
void registerTypes();

} // namespace driver

// Beside their steps.
void addAdNetworkSteps(StepRegistry& registry); // AdNetworkSteps.cpp
void addAppSteps(StepRegistry& registry);       // AppSteps.cpp
void addDriveStep(StepRegistry& registry);      // VehicleDriveStep.cpp

} // namespace sc
