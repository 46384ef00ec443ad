#include "Drifter.h"

#include "platform/core/Fields.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

void Drifter::onFrame() {
    sc::SceneObject& o = object();
    o.setLocalPosition(o.localPosition() + velocity * run().time().deltaTime);
}

static const sc::Registration<Drifter> registration{"Bench.Drifter"};
