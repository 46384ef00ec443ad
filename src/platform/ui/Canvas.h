#pragma once
// The root of a group of widgets. Canvases draw and take pointer hits by ascending
// `sortingOrder`; equal orders stack by hierarchy order (later on top). A canvas
// inside another canvas's subtree is a canvas of its own. A screen canvas fills the
// 1280x720 reference area; its object's scale does not apply.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    static void describe(Fields<Canvas>& f);
};

} // namespace sc
