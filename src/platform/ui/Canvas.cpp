/*
 * Registers the canvas type and exposes its stacking order by name.
 */
#include "platform/ui/Canvas.h"

namespace sc {

void Canvas::describe(Fields<Canvas>& f) { f.field("sortingOrder", &Canvas::sortingOrder); }

template <> void registerType<Canvas>() { addType<Canvas>("Canvas"); }

} // namespace sc
