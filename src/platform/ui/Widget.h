#pragma once
// The base of the 2D widgets that sit on a canvas (Image, Text and the selectables).
// It carries the layout fields; drawing is the renderer's business.
//
// Layout (reference canvas pixels, see UiLayout.h): `anchor` picks a point of the
// parent rectangle, `rect` = [x, y, w, h] puts the widget's centre at that point plus
// (x, y) with size w x h; with anchor Stretch the widget fills the parent, shifted by
// (x, y) and grown by (w, h). The object's scale scales the rectangle.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/WidgetRect.h"

namespace sc {

class Widget : public Component {
public:
    WidgetAnchor anchor = WidgetAnchor::Center;
    WidgetRect rect;
    // Takes part in pointer hits and blocks what lies below.
    bool raycastTarget = true;

    // A rectangle of its own: stretched, or a size above zero. The object's
    // rectangle comes from its first widget that has one.
    bool hasRect() const { return anchor == WidgetAnchor::Stretch || (rect.w > 0 && rect.h > 0); }

    static void describe(Fields<Widget>& f);

protected:
    // True while the scene loader sets the fields: values are stored as written,
    // without clamping against fields that may not be read yet, and nothing fires.
    bool beingLoaded() const;
};

} // namespace sc
