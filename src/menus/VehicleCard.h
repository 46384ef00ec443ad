#pragma once
// VehicleCard: the name and a line about the vehicle shown on the vehicle-selection
// screen. Every frame it finds the active child of `Models` (VehicleSelection keeps
// exactly one active) and writes that model's entries of `names` and `stats`;
// nothing is written while no model, or one beyond the lists, is shown.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

class VehicleCard : public sc::Component {
public:
    sc::Ref<sc::SceneObject> Models;
    sc::Ref<sc::Text> nameText;
    sc::Ref<sc::Text> statsText;
    std::vector<std::string> names; // by model index
    std::vector<std::string> stats;

    void onFrame() override;

    static void describe(sc::Fields<VehicleCard>& f);
};
