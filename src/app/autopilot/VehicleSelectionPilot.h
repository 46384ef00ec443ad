#pragma once
// Vehicle selection: page to the wanted model with "next", then press play.
// The wanted model: the plough truck (model 1) while it is locked and the coins on
// screen pay its price (play opens the purchase dialogue; the pilot confirms), or
// when the mission is due (Autopilot::missionDue); otherwise the first unlocked
// model other than 1, the first ambulance.
#include "app/autopilot/ScreenPilot.h"

class VehicleSelection;

namespace sc {

class VehicleSelectionPilot : public ScreenPilot {
public:
    static constexpr int kPlough = 1; // the model that plays "GamePlay1"

    void step(Autopilot& autopilot) override;

private:
    int wantedModel(Autopilot& autopilot, ::VehicleSelection& screen, bool& buy) const;
    static int coinsShown(const ::VehicleSelection& screen);

    int frames_ = 0;
    bool played_ = false;
};

} // namespace sc
