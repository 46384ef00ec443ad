/*
 * Describes the shared layout fields and detects loading; a widget without an object also counts
 * as being loaded.
 */
#include "platform/ui/Widget.h"

#include "platform/core/SceneObject.h"

namespace sc {

void Widget::describe(Fields<Widget>& f) {
    f.field("anchor", &Widget::anchor)
        .field("rect", &Widget::rect)
        .field("raycastTarget", &Widget::raycastTarget);
}

bool Widget::beingLoaded() const {
    const SceneObject* o = objectRef().get();
    return !o || o->beingBuilt();
}

} // namespace sc
