/*
 * Adds each frame's delta to acc and registers the component as "Bench.Ticker".
 */
#include "Ticker.h"

#include "platform/core/Fields.h"
#include "platform/core/Run.h"

void Ticker::onFrame() { acc += run().time().deltaTime; }

static const sc::Registration<Ticker> registration{"Bench.Ticker"};
