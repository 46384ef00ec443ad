#pragma once
// The base of the box, capsule and sphere colliders: a shape on a scene object.
//
// Body: a collider belongs to the nearest rigid body on its object or a parent (or to
// the kinematic body of a navigation agent there, see PhysicsService::registerAgentBody)
// and sits on it at its object's pose relative to the body's object (compound bodies).
// With none above it, it is static: ground, walls, buildings.
// Size: `center` and the shape's own sizes are in the object's local units, scaled
// by the object's lossy scale.
// On/off: the component's enabled flag together with its object being active in the
// hierarchy. Turning it off, deactivating or destroying it (or its object) ends its
// contacts without an exit; a destroy request ends them at once, not at frame end.
// Live fields: `center`, the shape's sizes, `isTrigger` and the object's pose and
// scale are read before every physics step; `friction` and `bounciness` only when
// the collider joins the physics world (its first activation).
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsIds.h"

namespace sc {

class Rigidbody;

class Collider : public Component {
public:
    Vec3 center;
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The physics shape for an object of this lossy scale.
    virtual ShapeDef shapeFor(Vec3 lossyScale) const = 0;

    // The rigid body this collider belongs to, or null (static, or on an agent's body).
    // Valid inside the current callback only.
    Rigidbody* attachedRigidbody() const;
    // The object of the body it belongs to (a rigid body's or an agent's); none when static.
    Ref<SceneObject> bodyObject() const { return bodyObject_; }
    ColliderId physicsId() const { return id_; }
    // Takes part in physics now: active and enabled, and no destroy pending on it, its
    // object or a parent.
    bool takesPart() const;

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    static void describe(Fields<Collider>& f);

private:
    friend class PhysicsService;
    friend class ContactDispatcher;
    static constexpr size_t kUnlisted = size_t(-1);

    // What the physics world holds for it, to push only what changed.
    ColliderId id_{};
    BodyId body_{};
    Ref<SceneObject> bodyObject_;
    ShapeDef shape_{};
    PhysicsPose pose_{}; // world pose when static, relative to the body otherwise
    bool trigger_ = false;
    bool enabledInWorld_ = false;
    size_t slot_ = kUnlisted; // index in the service's list
};

} // namespace sc
