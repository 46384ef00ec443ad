/*
 * Adds the run's current delta time to acc on each onFrame call.
 */
#include "FrameCounter.h"

#include "platform/core/Fields.h"
#include "platform/core/Run.h"

void FrameCounter::onFrame() { acc += run().time().deltaTime; }

static const sc::Registration<FrameCounter> registration{"Bench.FrameCounter"};
