/*
 * Registers the marker's type and exposes its show flag as a field.
 */
#include "platform/navigation/RadarMarker.h"

namespace sc {

void RadarMarker::describe(Fields<RadarMarker>& f) { f.field("show", &RadarMarker::show); }

template <> void registerType<RadarMarker>() { addType<RadarMarker>("RadarMarker"); }

} // namespace sc
