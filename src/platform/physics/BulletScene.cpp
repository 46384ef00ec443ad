#include "platform/physics/BulletScene.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>

#include "platform/physics/ExactRaycast.h"

namespace sc {

// Decides once, when two bounding boxes first overlap, whether Bullet tracks the pair.
class BulletScene::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // Bullet's proxies name their object through an untyped client pointer; every
        // proxy in this world belongs to a btCollisionObject.
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int body0 = o0->getUserIndex2();
        return body0 < 0 || body0 != o1->getUserIndex2();
    }
};

namespace {

// Bullet keeps pools of contact manifolds and pair algorithms, 4096 of each by default,
// and threads its free list through every slot when it makes them, so all of it is
// resident from the start (about 4 MiB per world). The game's scenes hold about ten
// touching pairs at a time; a pool that runs out makes further ones on the heap, so the
// size changes memory only, never what a step computes.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = BulletScene::kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = BulletScene::kPooledPairs;
    return info;
}

} // namespace

BulletScene::BulletScene(const btVector3& gravity)
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<PairFilter>()), empty_(std::make_unique<btEmptyShape>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(gravity);
}

BulletScene::~BulletScene() {
    // The owners of the remaining objects remove them first (PhysicsWorld's destructor);
    // whatever is left is only unlinked here, never freed.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

void BulletScene::addBody(btRigidBody& body) {
    world_->addRigidBody(&body, kBodyGroup, kBodyGroup | kStaticGroup);
}

void BulletScene::removeBody(btRigidBody& body) { world_->removeRigidBody(&body); }

void BulletScene::addObject(btCollisionObject& object, bool onBody) {
    if (onBody)
        world_->addCollisionObject(&object, kBodyGroup, kBodyGroup | kStaticGroup);
    else
        world_->addCollisionObject(&object, kStaticGroup, kBodyGroup);
}

void BulletScene::removeObject(btCollisionObject& object) { world_->removeCollisionObject(&object); }

void BulletScene::refreshPairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    refitBounds(object);
}

void BulletScene::refitBounds(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->updateSingleAabb(&object);
}

// Exact against every shape this world makes (ExactRaycast.h): Bullet's own ray test
// is approximate on large boxes and misses a road at some points.
std::optional<BulletScene::RayResult> BulletScene::raycast(const btVector3& from, const btVector3& to,
                                                           int ignoreBody) const {
    const auto hit = ExactRaycast::closest(*world_, from, to, [ignoreBody](const btCollisionObject& o) {
        return o.hasContactResponse() && (ignoreBody < 0 || o.getUserIndex2() != ignoreBody);
    });
    if (!hit) return std::nullopt;
    return RayResult{hit->object, hit->childIndex, from.lerp(to, hit->fraction), hit->normal, hit->fraction};
}

std::unique_ptr<btConvexShape> BulletScene::makeShape(const ShapeDef& def) {
    constexpr float kMin = 1e-3f;
    switch (def.kind) {
    case ShapeKind::Box: {
        const btVector3 half(std::max(def.size.x, kMin) / 2, std::max(def.size.y, kMin) / 2,
                             std::max(def.size.z, kMin) / 2);
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
        box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] / 2));
        return box;
    }
    case ShapeKind::Capsule: {
        const float r = std::max(def.radius, kMin);
        return std::make_unique<btCapsuleShape>(r, std::max(def.height - 2 * r, 0.0f));
    }
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(def.radius, kMin));
    }
    return std::make_unique<btSphereShape>(kMin);
}

} // namespace sc
