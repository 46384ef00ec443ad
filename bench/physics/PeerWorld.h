/*
 * Builds a physics scene in raw Bullet and times it, with the poses and the loop kept apart from
 * the world type so that others can run the same scene. runOnce feeds a world rising step numbers,
 * and the number alone fixes the vehicle's pose. In PlainBulletWorld a step moves the vehicle,
 * advances Bullet, then turns that step's contacts into enter and exit counts, which runOnce
 * returns beside the time.
 */
#pragma once
// The peer benchmark's physics world, shared by the benchmarks of this folder: its
// constants and poses, the plain-Bullet baseline, and the timing loop.
// World: static ground 200x1x200 m; 200 awake 1 m boxes (mass 1, 20x10 grid 2 m apart);
// a kinematic 2x1x4 m vehicle driven round a 12 m circle at 10 m/s; 50 trigger boxes
// 3.6x3x3.6 m. Friction 1, restitution 0, damping 0.1/0.1, gravity 9.8, 50 Hz.
// 10 warm-up steps, then 2,000 timed steps.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsPose.h"

namespace peer {

constexpr float kDt = 1.0f / 50.0f;
constexpr int kWarmup = 10, kSteps = 2000;

// Speed over radius gives 10/12 rad per second: step 50 is 1 s, so about 0.83 rad.
inline float vehicleAngle(int step) { return float(step) * kDt * 10.0f / 12.0f; }

inline btTransform vehicleTransform(int step) { // facing the tangent
    const float th = vehicleAngle(step);
    // At angle th the path heads along (-sin th, 0, cos th), which is where a turn of -th about Y
    // takes +Z, the vehicle's long axis.
    return btTransform(btQuaternion(btVector3(0, 1, 0), -th),
                       btVector3(12.0f * std::cos(th), 0.75f, 12.0f * std::sin(th)));
}

inline sc::PhysicsPose vehiclePose(int step) {
    const btTransform t = vehicleTransform(step);
    const btQuaternion q = t.getRotation();
    return {.position = {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()},
            .rotation = {q.x(), q.y(), q.z(), q.w()}};
}

inline btVector3 boxPosition(int i, int j) {
    return btVector3(-19.0f + 2 * float(i), 0.5f, -9.0f + 2 * float(j));
}
// Each volume starts over four boxes: the one at x = -18 spans -19.8 to -16.2, which covers the
// box columns at -19 and -17.
inline btVector3 triggerPosition(int i, int j) {
    return btVector3(-18.0f + 4 * float(i), 2.0f, -8.0f + 4 * float(j));
}

// The baseline: raw Bullet, triggers read from the step's own manifolds (a ghost holds
// a body when their manifold has a touching point), enter/exit diffed per trigger.
struct PlainBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btGhostPairCallback ghostPairs;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(100, 0.5f, 100)}, boxShape{btVector3(0.5f, 0.5f, 0.5f)},
        vehicleShape{btVector3(1, 0.5f, 2)}, areaShape{btVector3(1.8f, 1.5f, 1.8f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btDefaultMotionState* vehicleState = nullptr;
    struct Trigger {
        std::unique_ptr<btGhostObject> ghost;
        std::vector<const btCollisionObject*> inside, now; // sorted
    };
    std::vector<Trigger> triggers;
    long enters = 0, exits = 0;

    btRigidBody* addBody(float mass, btBoxShape& shape, const btTransform& xf) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        states.push_back(std::make_unique<btDefaultMotionState>(xf));
        btRigidBody::btRigidBodyConstructionInfo ci(mass, states.back().get(), &shape, inertia);
        ci.m_friction = 1.0f;
        ci.m_restitution = 0.0f;
        ci.m_linearDamping = ci.m_angularDamping = 0.1f;
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    PlainBulletWorld() {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.setGravity(btVector3(0, -9.8f, 0));
        addBody(0, groundShape, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                btRigidBody* b =
                    addBody(1, boxShape, btTransform(btQuaternion::getIdentity(), boxPosition(i, j)));
                b->setSleepingThresholds(0.2f, 0.2f);
                b->forceActivationState(DISABLE_DEACTIVATION);
            }
        btRigidBody* v = addBody(0, vehicleShape, vehicleTransform(0));
        // Zero mass made the body static; the kinematic flag makes Bullet read its pose from the
        // motion state, which step() writes.
        v->setCollisionFlags(v->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        v->forceActivationState(DISABLE_DEACTIVATION);
        vehicleState = states.back().get();
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 5; ++j) {
                Trigger t{std::make_unique<btGhostObject>(), {}, {}};
                t.ghost->setCollisionShape(&areaShape);
                t.ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), triggerPosition(i, j)));
                t.ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // The index this trigger is about to get in triggers; checkTriggers uses it to get
                // from a ghost back to its entry.
                t.ghost->setUserIndex(int(triggers.size()));
                world.addCollisionObject(t.ghost.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
                triggers.push_back(std::move(t));
            }
    }
    // Members are destroyed in reverse order, so the ghosts and bodies go before world and must
    // leave it while they still exist.
    ~PlainBulletWorld() {
        for (auto& t : triggers) world.removeCollisionObject(t.ghost.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void checkTriggers() {
        for (auto& t : triggers) t.now.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            const btCollisionObject *g = man->getBody0(), *o = man->getBody1();
            // A manifold may hold its pair in either order. After the swap a ghost, if there is
            // one, is in g; a pair of two ghosts then fails the test on o.
            if (o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT) std::swap(g, o);
            if (g->getInternalType() != btCollisionObject::CO_GHOST_OBJECT ||
                o->getInternalType() != btCollisionObject::CO_RIGID_BODY)
                continue;
            // Bullet can keep points whose surfaces are slightly apart, so only a distance of 0 or
            // less counts. The break adds a body once per manifold.
            for (int c = 0; c < man->getNumContacts(); ++c)
                if (man->getContactPoint(c).getDistance() <= 0) {
                    triggers[size_t(g->getUserIndex())].now.push_back(o);
                    break;
                }
        }
        for (auto& t : triggers) {
            std::sort(t.now.begin(), t.now.end());
            auto a = t.inside.begin(), b = t.now.begin();
            // Walks the two sorted lists together: with inside {A, C} and now {B, C}, A counts as
            // an exit, B as an enter and C as neither.
            while (a != t.inside.end() || b != t.now.end()) {
                if (b == t.now.end() || (a != t.inside.end() && *a < *b))
                    ++exits, ++a;
                else if (a == t.inside.end() || *b < *a)
                    ++enters, ++b;
                else
                    ++a, ++b;
            }
            std::swap(t.inside, t.now);
        }
    }

    void step(int k) {
        vehicleState->setWorldTransform(vehicleTransform(k));
        // With zero substeps Bullet advances once by exactly kDt and carries no remainder into the
        // next call.
        world.stepSimulation(kDt, 0, 0);
        checkTriggers();
    }
    long hits() const { return 0; } // the baseline reports no collisions and no stays
    long stays = 0;
};

struct RunResult {
    double perStepUs;
    long enters, exits, hits, stays;
};

template <class World> RunResult runOnce() {
    World w;
    int k = 0;
    for (; k < kWarmup; ++k) w.step(k);
    const auto t0 = std::chrono::steady_clock::now();
    for (; k < kWarmup + kSteps; ++k) w.step(k);
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    return {s.count() * 1e6 / kSteps, w.enters, w.exits, w.hits(), w.stays};
}

// Needs at least one value. An even count gives the upper of the middle two, so {1, 2, 3, 4} gives
// 3.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace peer
