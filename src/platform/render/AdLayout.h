#pragma once
// Where each kind of test ad sits on a screen of a given size; shared by the drawing
// and the hit test so the close button is hit where it is drawn.
#include "platform/render/AdOverlay.h"
#include "platform/render/CanvasItem.h"

namespace sc::gfx {

struct AdLayout {
    UiRect frame;
    UiRect close; // empty (w = 0) when the ad has no close button
    bool fullScreen = false;

    static AdLayout of(const AdOverlay& ad, float screenWidth, float screenHeight);
};

} // namespace sc::gfx
