#pragma once
// The state behind PhysicsWorld: slot tables of bodies and colliders, their Bullet
// objects, the contact tracker and the step's reports. Internal to src/platform/physics;
// PhysicsWorld.h documents the behaviour.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SlotTable.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/ContactReport.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsDefs.h"

namespace sc {

struct PhysicsWorldState {
    struct BodySlot {
        std::unique_ptr<btRigidBody> rb;
        std::unique_ptr<btCompoundShape> compound; // when the solid colliders need one
        std::vector<uint32_t> colliders;           // every collider on the body
        std::vector<uint32_t> solids;   // placed solid colliders, by order; compound child i = solids[i]
        std::vector<uint32_t> triggers; // placed triggers, each its own Bullet object
        float mass = 1;
        bool kinematic = false;
        bool canSleep = true;
    };

    struct ColliderSlot {
        ShapeDef shape;
        PhysicsPose pose;
        bool trigger = false;
        bool enabled = true;
        uint64_t owner = 0, order = 0;
        float friction = 0.6f, restitution = 0;
        int32_t body = -1; // body slot, -1 for static
        std::unique_ptr<btConvexShape> btShape;
        std::unique_ptr<btCollisionObject> object; // static colliders and triggers on bodies, while placed
        btTransform local = btTransform::getIdentity(); // pose * center: on the body, or in the world
        bool placed = false;                            // in the Bullet world
    };

    PhysicsWorldDef def;
    // Declared before the scene so that the scene (which unlinks every Bullet object)
    // goes first and the objects are freed after.
    SlotTable<BodySlot, PhysicsBodyTag> bodies;
    SlotTable<ColliderSlot, PhysicsColliderTag> colliders;
    BulletScene scene;
    ContactTracker tracker;
    std::vector<ContactReport> reports;
    std::vector<btVector3> preStepVelocity; // by body slot

    explicit PhysicsWorldState(PhysicsWorldDef d) : def(std::move(d)), scene(toBt(def.gravity)) {}

    void warn(const std::string& text) const;
    BodySlot* body(BodyId id, const char* call) {
        BodySlot* b = bodies.find(id);
        if (!b) warn(std::string("physics: ") + call + " ignored: the body id is stale or unset");
        return b;
    }
    ColliderSlot* collider(ColliderId id, const char* call) {
        ColliderSlot* c = colliders.find(id);
        if (!c) warn(std::string("physics: ") + call + " ignored: the collider id is stale or unset");
        return c;
    }

    static btTransform localOf(const ColliderSlot& c) {
        return toBt(c.pose) * btTransform(btQuaternion::getIdentity(), toBt(c.shape.center));
    }

    void applyActivation(BodySlot& b) {
        b.rb->forceActivationState(b.kinematic || !b.canSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }

    void updateMass(BodySlot& b);
    // Gives the body the shape of its placed solid colliders.
    void rebuildBody(uint32_t slot);
    // Puts an enabled collider into the Bullet world.
    void place(uint32_t slot);
    void unplace(uint32_t slot);
    // The collider a Bullet object (and compound child) stands for, -1 for none.
    int colliderOf(const btCollisionObject& o, int child) const;

    btVector3 velocityAtStep(const ColliderSlot& c) const {
        if (c.body < 0) return btVector3(0, 0, 0);
        const BodySlot& b = bodies.at(uint32_t(c.body));
        // A kinematic body's velocity is the one Bullet derived from this step's move.
        return b.kinematic ? b.rb->getLinearVelocity() : preStepVelocity[size_t(c.body)];
    }

    void syncTriggers(const BodySlot& b) {
        for (uint32_t t : b.triggers) {
            ColliderSlot& c = colliders.at(t);
            c.object->setWorldTransform(b.rb->getWorldTransform() * c.local);
        }
    }

    void step(float dt);
    void buildReports();
    void detachAll(uint32_t bodySlot);
};

} // namespace sc
