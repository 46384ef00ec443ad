#pragma once
// TargetArrow: an arrow at the edge of the screen pointing to the current target while
// the target is off screen, with its distance. The target is the nearest marker the
// radar draws (a shown, enabled RadarMarker of an active object, at any distance from
// the radar's player): the ring, the hospital bay or the yard's area being filled.
//
// Every frame (update phase): the target's point `targetHeight` metres above its
// marker is seen through the main camera; within the view the arrow's object is
// hidden, else it is shown on the edge of the box `edgeLeft`..`edgeBottom` (less its
// bottom corners) (reference canvas pixels,
// kept below the ads' top corners), on the line from the screen's centre towards
// the target, with the sprite of the nearest of eight directions. A target behind the
// camera puts the arrow on the bottom edge, on the side the target lies. The view is
// judged at the canvas's reference shape (16:9); a wider window shows a little more.
// The arrow is hidden too while no target or no camera is there, and while any
// object of `hideWhile` (the HUD's panels) is active.
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/navigation/Radar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class TargetArrow : public sc::Component {
public:
    sc::Ref<sc::Radar> radar;
    sc::Ref<sc::Image> arrow;                        // centre-anchored on the canvas
    sc::Ref<sc::Text> distanceText;                  // optional: "120 m"
    std::vector<sc::AssetPath> sprites;              // eight: pointing up first, then clockwise
    std::vector<sc::Ref<sc::SceneObject>> hideWhile; // while one is active, no arrow
    float targetHeight = 1.0f;                       // metres
    // The box the arrow's centre stays on, in reference pixels (origin top left), and
    // the corners cut from it for the driving controls: below `sideBottom` the arrow
    // keeps to the bottom edge between `bottomLeft` and `bottomRight`.
    float edgeLeft = 60, edgeTop = 240, edgeRight = 1220, edgeBottom = 650;
    float sideBottom = 440, bottomLeft = 320, bottomRight = 760;

    void onFrame() override;

    static void describe(sc::Fields<TargetArrow>& f);

private:
    void hide();
};
