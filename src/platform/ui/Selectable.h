#pragma once
// A widget a player can operate: Button, Slider, Toggle.
#include "platform/ui/Widget.h"

namespace sc {

class Selectable : public Widget {
public:
    bool interactable = true;

    // What a player can use: the object active in the hierarchy, the component
    // enabled and the widget interactable.
    bool isInteractable() const;

    static void describe(Fields<Selectable>& f);
};

} // namespace sc
