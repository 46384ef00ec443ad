#pragma once
// The runtime's own driver steps, added to the registry when it is first used.
//   flow:    load, frames, seconds, key, state, pref, quit, crash   (BuiltinSteps.cpp)
//   fields:  query, set                                       (FieldSteps.cpp)
//   objects: call, activate, move                             (ObjectSteps.cpp)
//   widgets: click, slide, toggle                             (WidgetSteps.cpp)
namespace sc {

class StepRegistry;

void addBuiltinSteps(StepRegistry& registry);
void addFieldSteps(StepRegistry& registry);
void addObjectSteps(StepRegistry& registry);
void addWidgetSteps(StepRegistry& registry);

} // namespace sc
