/*
 * Carries out the public calls on bodies and colliders by turning a handle into a slot of the
 * shared state, then keeping the slot, its Bullet object and the contact tracker in agreement.
 * Getters look the slot up quietly and fall back to a default, while setters use lookups that
 * warn. A change of shape, trigger flag or body takes the collider out with unplace, edits the
 * slot and puts it back with place, in that order, because both read the slot's fields. A step
 * refills the one report list that contacts returns by reference.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/PhysicsWorldState.h"

namespace sc {

// ---- world ------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsWorldDef def)
    : state_(std::make_unique<PhysicsWorldState>(std::move(def))) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) { state_->step(dt); }
// The reference is to the live list, which the next step clears and refills, so copy reports that
// must outlast it.
const std::vector<ContactReport>& PhysicsWorld::contacts() const { return state_->reports; }

// Handles are looked up afresh, so a collider destroyed or disabled by an earlier callback makes
// the later reports that name it drop out.
bool PhysicsWorld::isCurrent(const ContactReport& r) const {
    const auto* a = state_->colliders.find(r.a);
    const auto* b = state_->colliders.find(r.b);
    return a && b && a->enabled && b->enabled;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 from, Vec3 to, BodyId ignore) const {
    const int ignoreSlot = int(state_->bodies.slotOf(ignore));
    const auto hit = state_->scene.raycast(toBt(from), toBt(to), ignoreSlot);
    if (!hit) return std::nullopt;
    // A body may carry several colliders in one compound shape, so the object alone is not enough;
    // the child index picks the collider.
    const int c = state_->colliderOf(*hit->object, hit->childIndex);
    if (c < 0) return std::nullopt;
    RaycastHit out;
    out.collider = state_->colliders.handle(uint32_t(c));
    // User index 2 holds the body slot both for rigid bodies and for separate collider objects,
    // and is -1 for static ones, which leaves out.body unset.
    const int b = hit->object->getUserIndex2();
    if (b >= 0) out.body = state_->bodies.handle(uint32_t(b));
    out.owner = state_->colliders.at(uint32_t(c)).owner;
    out.point = fromBt(hit->point);
    out.normal = fromBt(hit->normal);
    // The fraction runs from 0 to 1 along the segment: a hit at 0.25 on a 10 m ray gives 2.5 m.
    out.distance = float(hit->fraction * (toBt(to) - toBt(from)).length());
    return out;
}

// ---- bodies -----------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    PhysicsWorldState& w = *state_;
    PhysicsWorldState::BodySlot b;
    b.kinematic = def.isKinematic;
    b.canSleep = def.canSleep;
    b.mass = def.mass;
    // Written as a negated test so that NaN is caught along with zero and negatives. A kinematic
    // body gets 1 without a warning, since its mass matters only once it turns dynamic.
    if (!(def.mass > 0)) {
        if (!def.isKinematic) w.warn("physics: a body's mass must be above 0; using 1");
        b.mass = 1;
    }
    // The mass of 0 is a placeholder until updateMass below. With no motion state, Bullet keeps
    // the pose in the body's own world transform, which pose() reads.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &w.scene.emptyShape());
    info.m_startWorldTransform = toBt(def.pose);
    info.m_linearDamping = def.linearDamping;
    info.m_angularDamping = def.angularDamping;
    b.rb = std::make_unique<btRigidBody>(info);
    if (b.kinematic)
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    const uint32_t slot = w.bodies.insert(std::move(b));
    // The slot was moved into the table, so the stored one is fetched again; the local b no longer
    // owns the rigid body.
    PhysicsWorldState::BodySlot& placed = w.bodies.at(slot);
    // A user index of -1 tells colliderOf that this object is a body rather than a single
    // collider, and index 2 then gives the body slot.
    placed.rb->setUserIndex(-1);
    placed.rb->setUserIndex2(int(slot));
    // Must come before addBody: Bullet treats a body of zero mass as static, and this one was
    // constructed with 0.
    w.updateMass(placed);
    w.scene.addBody(*placed.rb);
    w.applyActivation(placed);
    if (!placed.kinematic) {
        placed.rb->setLinearVelocity(toBt(def.velocity));
        placed.rb->setAngularVelocity(toBt(def.angularVelocity));
    }
    return w.bodies.handle(slot);
}

void PhysicsWorld::destroyBody(BodyId id) {
    const int64_t slot = state_->bodies.slotOf(id);
    if (slot < 0) return state_->warn("physics: destroyBody ignored: the body id is stale or unset");
    state_->detachAll(uint32_t(slot));
}

bool PhysicsWorld::isAlive(BodyId id) const { return state_->bodies.find(id) != nullptr; }

bool PhysicsWorld::isKinematic(BodyId id) const {
    const auto* b = state_->bodies.find(id);
    return b && b->kinematic;
}

// Bullet keeps kinematic and dynamic bodies in different lists, so the body leaves the
// world and comes back. Its pairs are found again before the next step's contacts are
// read, so nothing exits or enters.
void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "setKinematic");
    if (!b || b->kinematic == kinematic) return;
    // The body must leave the scene while its old flags still stand, and return after the flags
    // and mass are changed.
    state_->scene.removeBody(*b->rb);
    b->kinematic = kinematic;
    const int flags = b->rb->getCollisionFlags();
    b->rb->setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                       : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet gets mass 0 while the body is kinematic, but the slot keeps the real mass, so
    // switching back restores it.
    state_->updateMass(*b);
    if (kinematic) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Bullet measures a kinematic body's velocity from the interpolation transform to the world
    // transform. Making them equal keeps the switch itself from looking like a move.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    state_->scene.addBody(*b->rb);
    state_->applyActivation(*b);
}

float PhysicsWorld::mass(BodyId id) const {
    const auto* b = state_->bodies.find(id);
    return b ? b->mass : 0.0f;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "setMass");
    if (!b) return;
    // Unlike createBody, a bad mass here leaves the old one in place. On a kinematic body a good
    // mass is stored for later, and updateMass still gives Bullet 0.
    if (!(mass > 0)) return state_->warn("physics: setMass ignored: a body's mass must be above 0");
    b->mass = mass;
    state_->updateMass(*b);
    b->rb->activate(true);
}

PhysicsPose PhysicsWorld::pose(BodyId id) const {
    const auto* b = state_->bodies.find(id);
    return b ? fromBt(b->rb->getWorldTransform()) : PhysicsPose{};
}

// Changes the pose but not the body's stored velocity, so a dynamic body that was moving goes on
// moving from the new place.
void PhysicsWorld::setPose(BodyId id, const PhysicsPose& pose) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "setPose");
    if (!b) return;
    const btTransform t = toBt(pose);
    b->rb->setWorldTransform(t);
    // Without this, Bullet would read the teleport of a kinematic body as a very fast move during
    // the next step.
    b->rb->setInterpolationWorldTransform(t);
    b->rb->activate(true);
    state_->scene.refitBounds(*b->rb);
    // Triggers are separate Bullet objects, so they are moved with the body here and their bounds
    // refitted below; otherwise queries before the next step would use their old place.
    state_->syncTriggers(*b);
    for (uint32_t s : b->triggers) state_->scene.refitBounds(*state_->colliders.at(s).object);
}

// Moves only the world transform and leaves the interpolation transform behind as the starting
// point. A move of 0.1 m in a step of 0.02 s gives 5 m/s. pose() already returns the target before
// the step runs.
void PhysicsWorld::moveKinematic(BodyId id, const PhysicsPose& pose) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "moveKinematic");
    if (!b) return;
    if (!b->kinematic) return setPose(id, pose);
    // Bullet derives the step's velocity from the last pose to this one.
    b->rb->setWorldTransform(toBt(pose));
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const auto* b = state_->bodies.find(id);
    return b ? fromBt(b->rb->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "setVelocity");
    if (!b || b->kinematic) return; // a kinematic body's velocity comes from its moves
    b->rb->setLinearVelocity(toBt(v));
    // Bullet does not integrate a sleeping body, so without waking it the new velocity would have
    // no effect until something else did.
    b->rb->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const auto* b = state_->bodies.find(id);
    return b ? fromBt(b->rb->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 w) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "setAngularVelocity");
    if (!b || b->kinematic) return;
    b->rb->setAngularVelocity(toBt(w));
    b->rb->activate(true);
}

void PhysicsWorld::addForce(BodyId id, Vec3 force) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "addForce");
    if (!b || b->kinematic) return;
    // Applied at the centre of mass, so it adds no spin. It acts over the step: 10 N on 2 kg for
    // 0.02 s adds 0.1 m/s.
    b->rb->applyCentralForce(toBt(force));
    b->rb->activate(true);
}

void PhysicsWorld::addImpulse(BodyId id, Vec3 impulse) {
    PhysicsWorldState::BodySlot* b = state_->body(id, "addImpulse");
    if (!b || b->kinematic) return;
    // Changes the velocity immediately and independently of the step length: 10 newton-seconds on
    // 2 kg adds 5 m/s.
    b->rb->applyCentralImpulse(toBt(impulse));
    b->rb->activate(true);
}

bool PhysicsWorld::isAwake(BodyId id) const {
    const auto* b = state_->bodies.find(id);
    // Bodies with deactivation disabled, such as kinematic ones, count as active even when they
    // stand still.
    return b && b->rb->isActive();
}

// ---- colliders --------------------------------------------------------------

ColliderId PhysicsWorld::createCollider(const ColliderDef& def) {
    PhysicsWorldState& w = *state_;
    int32_t bodySlot = -1;
    // An unset body id means a static collider, while a set but stale one is refused, so a late
    // call cannot leave a stray static collider behind.
    if (def.body.valid()) {
        bodySlot = int32_t(w.bodies.slotOf(def.body));
        if (bodySlot < 0) {
            w.warn("physics: createCollider refused: its body id is stale");
            return {};
        }
    }
    PhysicsWorldState::ColliderSlot c;
    c.shape = def.shape;
    c.pose = def.pose;
    c.trigger = def.isTrigger;
    c.enabled = def.enabled;
    c.owner = def.owner;
    c.order = def.order;
    c.friction = def.friction;
    c.restitution = def.restitution;
    c.body = bodySlot;
    c.btShape = BulletScene::makeShape(def.shape);
    // Needs both the shape and the pose set above. An unrotated pose at (1, 0, 0) with a shape
    // centre of (0, 0.5, 0) gives an offset of (1, 0.5, 0).
    c.local = PhysicsWorldState::localOf(c);
    const uint32_t slot = w.colliders.insert(std::move(c));
    // The body lists its disabled colliders and triggers too, so that detachAll can find them when
    // the body goes.
    if (bodySlot >= 0) w.bodies.at(uint32_t(bodySlot)).colliders.push_back(slot);
    w.place(slot);
    return w.colliders.handle(slot);
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    PhysicsWorldState& w = *state_;
    const int64_t slot = w.colliders.slotOf(id);
    if (slot < 0) return w.warn("physics: destroyCollider ignored: the collider id is stale or unset");
    const uint32_t s = uint32_t(slot);
    // Reports are built by looking pairs up by slot, so no pair may still name this slot once it
    // is erased.
    w.tracker.forget(s);
    // Must run while the slot still knows its body, because a solid collider is taken out of that
    // body's shape.
    w.unplace(s);
    const int32_t body = w.colliders.at(s).body;
    if (body >= 0) std::erase(w.bodies.at(uint32_t(body)).colliders, s);
    w.colliders.erase(s);
}

bool PhysicsWorld::isAlive(ColliderId id) const { return state_->colliders.find(id) != nullptr; }

bool PhysicsWorld::isEnabled(ColliderId id) const {
    const auto* c = state_->colliders.find(id);
    return c && c->enabled;
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    PhysicsWorldState::ColliderSlot* c = state_->collider(id, "setEnabled");
    if (!c || c->enabled == enabled) return;
    const uint32_t s = id.index;
    if (!enabled) {
        state_->tracker.forget(s);
        state_->unplace(s);
    }
    // The flag has to be set before place, which ignores disabled colliders.
    state_->colliders.at(s).enabled = enabled;
    if (enabled) state_->place(s);
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    const auto* c = state_->colliders.find(id);
    return c && c->trigger;
}

void PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
    PhysicsWorldState::ColliderSlot* c = state_->collider(id, "setTrigger");
    if (!c || c->trigger == trigger) return;
    const uint32_t s = id.index;
    // A changed flag turns the pair into another kind of contact, so the old contact is dropped
    // rather than carried over.
    state_->tracker.forget(s);
    state_->unplace(s);
    state_->colliders.at(s).trigger = trigger;
    // On a body, the new flag decides between joining the body's shape and getting a separate
    // object. A disabled collider passes through both calls unchanged and just keeps the flag.
    state_->place(s);
}

void PhysicsWorld::setShape(ColliderId id, const ShapeDef& shape) {
    PhysicsWorldState::ColliderSlot* c = state_->collider(id, "setShape");
    if (!c) return;
    const uint32_t s = id.index;
    state_->unplace(s); // nothing may point at the old shape when it goes
    PhysicsWorldState::ColliderSlot& slot = state_->colliders.at(s);
    slot.shape = shape;
    slot.btShape = BulletScene::makeShape(shape);
    // The offset includes the shape's centre, so it goes out of date with the shape. The tracker
    // is not told to forget, so existing contacts may continue.
    slot.local = PhysicsWorldState::localOf(slot);
    state_->place(s);
}

void PhysicsWorld::setColliderPose(ColliderId id, const PhysicsPose& pose) {
    PhysicsWorldState& w = *state_;
    PhysicsWorldState::ColliderSlot* c = w.collider(id, "setColliderPose");
    if (!c || c->pose == pose) return;
    c->pose = pose;
    c->local = PhysicsWorldState::localOf(*c);
    // A disabled collider just stores the pose; place uses it when the collider is enabled.
    if (!c->placed) return;
    if (c->object) {
        const btTransform t =
            c->body >= 0 ? w.bodies.at(uint32_t(c->body)).rb->getWorldTransform() * c->local : c->local;
        c->object->setWorldTransform(t);
        c->object->setInterpolationWorldTransform(t);
        w.scene.refitBounds(*c->object);
    } else {
        // A placed collider without its own object is a solid on a body, so the body index is
        // valid here and the whole shape is rebuilt around the new offset.
        w.rebuildBody(uint32_t(c->body));
    }
}

void PhysicsWorld::setColliderBody(ColliderId id, BodyId body, const PhysicsPose& pose) {
    PhysicsWorldState& w = *state_;
    if (!w.collider(id, "setColliderBody")) return;
    int32_t bodySlot = -1;
    if (body.valid()) {
        bodySlot = int32_t(w.bodies.slotOf(body));
        // Both handles are checked before anything is touched, so a refused call leaves the
        // collider where it was.
        if (bodySlot < 0) return w.warn("physics: setColliderBody ignored: the body id is stale");
    }
    const uint32_t s = id.index;
    w.tracker.forget(s);
    // Uses the old body index to find the lists to leave, so it must run before c.body changes.
    w.unplace(s);
    PhysicsWorldState::ColliderSlot& c = w.colliders.at(s);
    if (c.body >= 0) std::erase(w.bodies.at(uint32_t(c.body)).colliders, s);
    c.body = bodySlot;
    c.pose = pose;
    c.local = PhysicsWorldState::localOf(c);
    if (bodySlot >= 0) w.bodies.at(uint32_t(bodySlot)).colliders.push_back(s);
    w.place(s);
}

BodyId PhysicsWorld::body(ColliderId id) const {
    const auto* c = state_->colliders.find(id);
    return c && c->body >= 0 ? state_->bodies.handle(uint32_t(c->body)) : BodyId{};
}

uint64_t PhysicsWorld::owner(ColliderId id) const {
    const auto* c = state_->colliders.find(id);
    return c ? c->owner : 0;
}

size_t PhysicsWorld::bodyCount() const { return state_->bodies.count(); }
size_t PhysicsWorld::colliderCount() const { return state_->colliders.count(); }

} // namespace sc
