#pragma once
// Where widgets sit on their canvas, in pixels of the 1280x720 reference canvas
// (origin top left, y down). The windowed build maps these to the window.
//
// An object's rectangle comes from its first widget with a rectangle of its own
// (see Widget.h), placed inside its parent rectangle: the nearest ancestor that has
// one, else the canvas, which fills the reference area. Objects without one pass
// their parent's rectangle on. Sizes scale by the object's scale and that of its
// ancestors below the canvas; offsets by the ancestors' scale.
#include "platform/ui/WidgetRect.h"

namespace sc {

class SceneObject;
class Widget;

class UiLayout {
public:
    static constexpr float referenceWidth = 1280;
    static constexpr float referenceHeight = 720;

    static WidgetRect rectOf(const SceneObject& object);
    // The widget that gives the object its rectangle, or null.
    static const Widget* rectWidget(const SceneObject& object);
};

} // namespace sc
