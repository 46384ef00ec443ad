#pragma once
// The scene's canvases as the renderer's canvases, bottom first: each enabled canvas
// of an active object in UiHit's stacking order, with the widgets of its subtree in
// hierarchy order (a canvas further down is a canvas of its own), laid out by UiLayout
// in the 1280x720 reference canvas and scaled to the window.
//
// What each widget becomes:
// - Image: its sprite (resolved under the run's content folder; a path that does not
//   resolve draws the flat colour), colour and fill amount, filled from the left;
// - Text: its text, alignment and colour, the font size scaled with the window height;
// - Button: the first Image on its object drawn as the button (that image is not drawn
//   again), white without one; pressed while a pointer is held on it, faded when it
//   is not interactable;
// - Slider, Toggle: the renderer's slider at the normalised value, the toggle's box;
// - Radar (the minimap panel's model): a radar over the object's rectangle with the
//   markers in range, placed across the panel's half-size by distance / range.
#include <vector>

#include "platform/render/CanvasItem.h"

namespace sc {

class Run;
class Selectable;

struct CanvasView {
    float width = 1280, height = 720; // the window's drawable, pixels
    // The selectables the held pointers (the mouse, each touch) are on this frame,
    // drawn pressed.
    std::vector<const Selectable*> pressed;
};

class CanvasBuilder {
public:
    static std::vector<gfx::Canvas> build(Run& run, const CanvasView& view);
};

} // namespace sc
