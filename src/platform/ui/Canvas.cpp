#include "platform/ui/Canvas.h"

namespace sc {

void Canvas::describe(Fields<Canvas>& f) { f.field("sortingOrder", &Canvas::sortingOrder); }

static const Registration<Canvas> registration{"Canvas"};

} // namespace sc
