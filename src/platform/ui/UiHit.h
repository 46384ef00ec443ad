#pragma once
// Which widget a pointer reaches, and the order widgets stack in.
//
// Canvases stack by ascending sortingOrder; equal orders by hierarchy order (the
// active scene's roots, then surviving roots, depth-first), later on top. Inside a
// canvas, objects stack in hierarchy order too, so children lie over their parents.
// Only enabled widgets and canvases on objects active in the hierarchy count.
#include <vector>

#include "platform/core/Ref.h"

namespace sc {

class World;
class Canvas;
class Widget;
class Selectable;

class UiHit {
public:
    // Bottom first.
    static std::vector<Ref<Canvas>> canvasOrder(World& world);
    // Every drawn widget, bottom first, canvas after canvas.
    static std::vector<Ref<Widget>> drawOrder(World& world);
    // What a player's pointer at (x, y) reference canvas pixels operates. The
    // topmost raycast target whose object's rectangle holds the point decides: the
    // enabled selectable on its object or its nearest ancestor within the canvas,
    // when that one is interactable. A plain image (a panel) or a selectable that is
    // not interactable blocks what lies below: none.
    static Ref<Selectable> topmost(World& world, float x, float y);
};

} // namespace sc
