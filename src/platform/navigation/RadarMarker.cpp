#include "platform/navigation/RadarMarker.h"

namespace sc {

void RadarMarker::describe(Fields<RadarMarker>& f) { f.field("show", &RadarMarker::show); }

static const Registration<RadarMarker> registration{"RadarMarker"};

} // namespace sc
