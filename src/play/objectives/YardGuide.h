#pragma once
// YardGuide: tells the player where objective play stands, on a HUD text: "Area 1 of
// 3: 2 blocks left" for the first area of `areas` (in chain order) that is active and
// still wants blocks, "All areas cleared" once none does. Written every frame; it only
// reads the objectives, and takes a filled area's RadarMarker (if it has one) off the
// radar.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Text.h"
#include "play/objectives/RemoveIceObjective.h"

class YardGuide : public sc::Component {
public:
    std::vector<sc::Ref<RemoveIceObjective>> areas;
    sc::Ref<sc::Text> text;

    void onFrame() override;

    static void describe(sc::Fields<YardGuide>& f);
};
