#pragma once
// RadarNorth: keeps a north mark ("N") on the rim of a heading-up radar minimap. The
// radar draws the world turned with the player's vehicle (ahead is up), so north moves
// round the rim as the vehicle turns; north is the world's +z.
//
// Every frame: the mark's rectangle (a child of the radar panel, anchored at its
// centre) is placed `rimRadius` canvas pixels from the centre, towards north as the
// radar shows it.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/navigation/Radar.h"
#include "platform/ui/Text.h"

class RadarNorth : public sc::Component {
public:
    sc::Ref<sc::Radar> radar;
    sc::Ref<sc::Text> mark;
    float rimRadius = 95; // canvas pixels

    void onFrame() override;

    static void describe(sc::Fields<RadarNorth>& f);
};
