/*
 * Passes a collider's on, off and destroy moments to the physics service, and answers whether it
 * takes part now and which rigid body it is on.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Run.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

namespace sc {

void Collider::describe(Fields<Collider>& f) {
    f.field("center", &Collider::center)
        .field("isTrigger", &Collider::isTrigger)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null for a static collider, and also when the body's object has no Rigidbody.
    SceneObject* o = bodyObject_.get();
    return o ? o->getComponent<Rigidbody>() : nullptr;
}

bool Collider::takesPart() const {
    if (!isActiveAndEnabled() || destroyRequested() || !object().activeInHierarchy()) return false;
    // A destroy request on a parent counts too, so the walk goes up to the root.
    for (const SceneObject* o = &object(); o; o = o->parent().get())
        if (o->destroyRequested()) return false;
    return true;
}

void Collider::onActivate() { PhysicsService::of(run()).colliderActivated(*this); }

void Collider::onDeactivate() {
    // Looked up without assuming the service exists; with none there is nothing to tell.
    if (auto* s = run().service<PhysicsService>()) s->colliderDeactivated(*this);
}

void Collider::onDestroy() {
    if (auto* s = run().service<PhysicsService>()) s->colliderDestroyed(*this);
}

} // namespace sc
