#pragma once
// The Bullet side of PhysicsWorld: one discrete dynamics world with its broadphase,
// dispatcher and solver, the pair filter, shape creation, the walk over the step's
// touching contacts and the closest-hit ray query. Internal to src/platform/physics.
//
// Bullet objects carry two plain indices (no pointers): user index = collider slot for
// objects that are one collider (static colliders, triggers on bodies), -1 for a body's
// rigid body; user index 2 = body slot, or -1 for static colliders.
// Filter groups: everything on a body pairs with everything; static colliders only
// with bodies, so static colliders never meet each other; nothing meets its own body.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>

#include "platform/physics/PhysicsDefs.h"

namespace sc {

class BulletScene {
public:
    struct RayResult {
        const btCollisionObject* object; // valid until the world changes
        int childIndex;                  // compound child hit, -1 otherwise
        btVector3 point, normal;
        btScalar fraction;
    };

    explicit BulletScene(const btVector3& gravity);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void addBody(btRigidBody& body);
    void removeBody(btRigidBody& body);
    void addObject(btCollisionObject& object, bool onBody);
    void removeObject(btCollisionObject& object);
    // After an object's shape or pose changed: drops the cached pair algorithms (which
    // point at the old shape) and refits its bounding box.
    void refreshPairs(btCollisionObject& object);
    void refitBounds(btCollisionObject& object);

    // Actions (a raycast vehicle) run inside each step, after the bodies moved.
    void addAction(btActionInterface& action) { world_->addAction(&action); }
    void removeAction(btActionInterface& action) { world_->removeAction(&action); }

    // Exactly one Bullet step of dt seconds.
    void step(float dt) { world_->stepSimulation(dt, 0, dt); }

    // Calls f(object0, childIndex0, object1, childIndex1, overlapping) for every manifold
    // of the last step that still holds a contact point: `overlapping` when a point is at
    // zero or negative distance (real overlap, not bounding boxes), else the pair is only
    // within Bullet's contact-breaking distance (a couple of centimetres), where a body
    // resting or sliding against a wall keeps bobbing in and out of overlap.
    // Compound objects report each point with its child index; other pairs report once
    // per manifold with index -1.
    template <class F> void forEachTouching(F&& f) const {
        const int n = dispatcher_->getNumManifolds();
        for (int m = 0; m < n; ++m) {
            const btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
            const btCollisionObject* o0 = man->getBody0();
            const btCollisionObject* o1 = man->getBody1();
            const bool perPoint =
                o0->getCollisionShape()->isCompound() || o1->getCollisionShape()->isCompound();
            const int points = man->getNumContacts();
            if (!perPoint) {
                if (points == 0) continue;
                bool overlapping = false;
                for (int c = 0; c < points && !overlapping; ++c)
                    overlapping = man->getContactPoint(c).getDistance() <= 0;
                f(*o0, -1, *o1, -1, overlapping);
                continue;
            }
            for (int c = 0; c < points; ++c) {
                const btManifoldPoint& pt = man->getContactPoint(c);
                f(*o0, pt.m_index0, *o1, pt.m_index1, pt.getDistance() <= 0);
            }
        }
    }

    // Closest object along from->to that has contact response (triggers are skipped),
    // skipping objects of the body slot `ignoreBody` (-1: none).
    std::optional<RayResult> raycast(const btVector3& from, const btVector3& to, int ignoreBody) const;

    // Shape of a body without solid colliders: has bounds, never touches anything.
    btCollisionShape& emptyShape() { return *empty_; }
    static std::unique_ptr<btConvexShape> makeShape(const ShapeDef& def);

    static constexpr int kBodyGroup = 1;
    static constexpr int kStaticGroup = 2;
    // Touching pairs kept in preallocated pools; more are allocated one by one.
    static constexpr int kPooledPairs = 256;

private:
    class PairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btCollisionShape> empty_;
};

} // namespace sc
