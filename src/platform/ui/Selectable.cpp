/*
 * Decides whether a player may use a widget; a reference that no longer yields an object counts as
 * no.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"

namespace sc {

bool Selectable::isInteractable() const {
    const SceneObject* o = objectRef().get();
    return o && o->activeInHierarchy() && enabled() && interactable;
}

void Selectable::describe(Fields<Selectable>& f) {
    f.inherit<Widget>();
    f.field("interactable", &Selectable::interactable);
}

} // namespace sc
