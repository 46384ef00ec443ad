#pragma once
// Marks its object on the radar minimap. The minimap (Radar) draws it while `show` is
// set, the component is enabled and its object is active in the hierarchy.
// `show` starts cleared: the game sets it when the destination becomes current.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {

class RadarMarker : public Component {
public:
    bool show = false;

    static void describe(Fields<RadarMarker>& f);
};

} // namespace sc
