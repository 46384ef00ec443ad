/*
 * Adds velocity times the frame's delta to the object's local position, written in place by
 * reference.
 */
#include "Drifter.h"

#include "platform/core/Fields.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

void Drifter::onFrame() {
    sc::LocalTransform& t = localTransform();
    t.position = t.position + velocity * run().time().deltaTime;
}

static const sc::Registration<Drifter> registration{"Bench.Drifter"};
