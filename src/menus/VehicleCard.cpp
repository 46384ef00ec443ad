/*
 * Polls which model is shown and copies its texts each frame, so the code that switches models
 * does not have to notify it.
 */
#include "menus/VehicleCard.h"

#include "platform/core/Run.h"

template <> void sc::registerType<VehicleCard>() { sc::addType<VehicleCard>("VehicleCard"); }

void VehicleCard::describe(sc::Fields<VehicleCard>& f) {
    f.field("Models", &VehicleCard::Models)
        .field("nameText", &VehicleCard::nameText)
        .field("statsText", &VehicleCard::statsText)
        .field("names", &VehicleCard::names)
        .field("stats", &VehicleCard::stats);
}

void VehicleCard::onFrame() {
    for (size_t i = 0; i < Models->childCount(); ++i) {
        if (!Models->child(i)->activeSelf()) continue;
        // The two lists are checked separately, so a missing entry leaves that one text as it was.
        if (i < names.size()) nameText->text = names[i];
        if (i < stats.size()) statsText->text = stats[i];
        return;
    }
}
