/*
 * Keeps the physics world matched to the scene by comparing each object's current state with the
 * copy last sent, held in the components and in agents_, so that unchanged state is not sent
 * again. Activation hooks list the components and create their world counterparts; each fixed step
 * then pushes, simulates, pulls and dispatches. When a body appears or goes, the colliders under
 * its object are attached again, which looks up the parent chain for the nearest body. The lists
 * hold references that can become empty, so each loop checks them before use.
 */
#include "platform/physics/PhysicsService.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Run.h"
#include "platform/core/ScriptedMoves.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactDispatcher.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/Rigidbody.h"

namespace sc {

namespace {

// The callback keeps a reference to the run's log, so the log must outlive the world that holds
// the returned def.
PhysicsWorldDef withLog(Run& run, PhysicsWorldDef def) {
    Log& log = run.log();
    def.warn = [&log](std::string_view w) { log.warning(w); };
    return def;
}

// Compares only the fields that the kind uses, so a sphere with a different box size still counts
// as the same shape.
bool sameShape(const ShapeDef& a, const ShapeDef& b) {
    if (a.kind != b.kind || !(a.center == b.center)) return false;
    switch (a.kind) {
    case ShapeKind::Box: return a.size == b.size;
    case ShapeKind::Capsule: return a.radius == b.radius && a.height == b.height;
    case ShapeKind::Sphere: return a.radius == b.radius;
    }
    return false;
}

// Poses relative to a body are recomputed from two world poses each step, so they
// carry rounding noise; a change below these limits is not a move.
bool nearlySame(const PhysicsPose& a, const PhysicsPose& b) {
    // An offset that differs by 0.000004 m counts as unchanged, one that differs by 0.00002 m is
    // sent.
    constexpr float kMetres = 1e-5f, kQuat = 1e-5f;
    const auto close = [](float x, float y, float eps) { return std::abs(x - y) <= eps; };
    return close(a.position.x, b.position.x, kMetres) && close(a.position.y, b.position.y, kMetres) &&
           close(a.position.z, b.position.z, kMetres) && close(a.rotation.x, b.rotation.x, kQuat) &&
           close(a.rotation.y, b.rotation.y, kQuat) && close(a.rotation.z, b.rotation.z, kQuat) &&
           close(a.rotation.w, b.rotation.w, kQuat);
}

// An object counts as within itself, so teleport also covers an agent on the very object that
// moved.
bool isWithin(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent().get())
        if (p == &root) return true;
    return false;
}

} // namespace

PhysicsService::PhysicsService(Run& run, PhysicsWorldDef def)
    : run_(run), world_(withLog(run, std::move(def))), dispatcher_(std::make_unique<ContactDispatcher>()) {
    // The callback captures this, so the destructor has to unsubscribe before the service goes
    // away.
    movesToken_ = scriptedMoves(run).subscribe([this](Ref<SceneObject> moved) {
        if (SceneObject* o = moved.get()) teleport(*o);
    });
}

PhysicsService::~PhysicsService() { scriptedMoves(run_).unsubscribe(movesToken_); }

PhysicsService& PhysicsService::of(Run& run) {
    if (auto* s = run.service<PhysicsService>()) return *s;
    return run.addService(std::make_unique<PhysicsService>(run));
}

// ---- one step ----

void PhysicsService::onFixedStep(float dt) {
    // Bodies go first: one whose destroy is pending is removed there and its colliders are
    // attached anew, and pushColliders must compare against that new attachment.
    pushBodies();
    pushColliders();
    world_.step(dt);
    pullBodies();
    // Sent after the pull, so that components handling a contact see their objects where this step
    // left them.
    dispatcher_->dispatch(world_, run_.world());
}

void PhysicsService::syncTransforms() {
    pushBodies();
    pushColliders();
}

void PhysicsService::pushBodies() {
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* rb = ref.get();
        if (!rb || !rb->body_.valid()) continue;
        if (rb->destroyRequested()) { // goes at once, like a collider whose destroy is pending
            // This leaves bodies_ itself untouched, so the loop can go on; the entry is taken out
            // in bodyDestroyed.
            bodyDeactivated(*rb);
            continue;
        }
        const PhysicsPose p = worldPoseOf(rb->object());
        // An exact comparison is enough because pullBodies stores the pose as the object will
        // report it. Motion from the simulation alone therefore never looks like a move made by
        // code.
        if (p == rb->pose_) continue;
        if (rb->kinematicInWorld())
            world_.moveKinematic(rb->body_, p);
        else
            world_.setPose(rb->body_, p); // moved by code: a teleport
        rb->pose_ = p;
    }
    for (size_t i = 0; i < agents_.size();) {
        SceneObject* o = agents_[i].object.get();
        if (!o) { // destroyed without unregistering
            // The next entry slides into place i, so the index must not advance.
            removeAgentAt(i);
            continue;
        }
        const PhysicsPose p = worldPoseOf(*o);
        if (!(p == agents_[i].pose)) {
            world_.moveKinematic(agents_[i].body, p);
            agents_[i].pose = p;
        }
        ++i;
    }
}

void PhysicsService::pushColliders() {
    for (const Ref<Collider>& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || !c->id_.valid() || !c->enabledInWorld_) continue; // off ones wait for their activation
        // Covers a collider that stopped taking part without its deactivation hook having run yet.
        // Once off, it is skipped above until attach turns it on again.
        if (!c->takesPart()) {
            world_.setEnabled(c->id_, false);
            c->enabledInWorld_ = false;
            continue;
        }
        const SceneObject& o = c->object();
        // Worked out anew on each push, so a change of scale anywhere up the parents shows up as a
        // changed shape.
        const ShapeDef shape = c->shapeFor(o.lossyScale());
        if (!sameShape(shape, c->shape_)) {
            world_.setShape(c->id_, shape);
            c->shape_ = shape;
        }
        if (c->isTrigger != c->trigger_) {
            world_.setTrigger(c->id_, c->isTrigger);
            c->trigger_ = c->isTrigger;
        }
        if (!c->body_.valid()) {
            // Without a body the collider's pose is its world pose, read straight from the object,
            // so no tolerance is needed.
            const PhysicsPose p = worldPoseOf(o);
            if (!(p == c->pose_)) {
                world_.setColliderPose(c->id_, p);
                c->pose_ = p;
            }
        } else if (const SceneObject* b = c->bodyObject_.get(); b && b != &o) {
            const PhysicsPose p = relativePose(worldPoseOf(*b), worldPoseOf(o));
            // pose_ keeps the last pose sent, not the last one seen, so a slow drift adds up
            // against it and goes out once it passes the limit. A collider on the body's own
            // object never gets here: attach gave it the identity pose, which cannot change.
            if (!nearlySame(p, c->pose_)) {
                world_.setColliderPose(c->id_, p);
                c->pose_ = p;
            }
        }
    }
}

void PhysicsService::pullBodies() {
    for (const Ref<Rigidbody>& ref : bodies_) {
        Rigidbody* rb = ref.get();
        // Kinematic bodies take their pose from the object, so writing it back would reverse the
        // flow. A sleeping body has not moved, and skipping it leaves its object alone.
        if (!rb || !rb->body_.valid() || rb->kinematicInWorld() || !world_.isAwake(rb->body_)) continue;
        const PhysicsPose p = world_.pose(rb->body_);
        SceneObject& o = rb->object();
        o.setPosition(p.position);
        o.setRotation(p.rotation);
        // Read back: under a parent the object's pose comes out rounded, and the next
        // push must not take that for a move.
        rb->pose_ = o.parent() ? worldPoseOf(o) : p;
    }
}

// ---- bodies and colliders ----

// Swap-removes `item` from one of the lists, keeping the moved entry's index right.
template <class T> void PhysicsService::unlist(std::vector<Ref<T>>& list, T& item) {
    // slot_ is the item's index in the list. An unlisted item is caught by the range check below,
    // so a second call does nothing.
    const size_t i = item.slot_;
    item.slot_ = T::kUnlisted;
    if (i >= list.size()) return;
    // Removing slot 1 of four entries moves the entry of slot 3 there and changes its slot_ to 1.
    // The list's order is not kept, so nothing may rely on it.
    list[i] = list.back();
    list.pop_back();
    if (i < list.size())
        if (T* moved = list[i].get()) moved->slot_ = i;
}

// Starts at the object itself and goes up, so the nearest body wins. On one object a Rigidbody's
// body comes before an agent's. An empty result means the collider is static.
PhysicsService::Attachment PhysicsService::attachmentFor(const SceneObject& o) const {
    for (const SceneObject* p = &o; p; p = p->parent().get()) {
        if (const Rigidbody* rb = p->getComponent<Rigidbody>(); rb && rb->hasBody())
            return {.body = rb->body_, .object = p->ref(), .pose = worldPoseOf(*p)};
        for (const AgentBody& a : agents_)
            if (a.object.get() == p) return {.body = a.body, .object = a.object, .pose = worldPoseOf(*p)};
    }
    return {};
}

// Used for a first activation, a reactivation and a change of body alike: it works out the full
// current state, creates or updates the world's collider, then records what was sent.
void PhysicsService::attach(Collider& c) {
    const SceneObject& o = c.object();
    const Attachment at = attachmentFor(o);
    const PhysicsPose own = worldPoseOf(o);
    // World pose when static, identity on the body's own object, relative otherwise. With an
    // unrotated body at (10, 0, 0) and a collider object at (10, 2, 0) the result is (0, 2, 0).
    const PhysicsPose pose = !at.body.valid()        ? own
                             : at.object.get() == &o ? PhysicsPose{}
                                                     : relativePose(at.pose, own);
    const ShapeDef shape = c.shapeFor(o.lossyScale());
    const bool on = c.takesPart();
    // A deactivated collider keeps its id, so a later activation updates the existing one instead
    // of creating a second.
    if (!c.id_.valid() || !world_.isAlive(c.id_)) {
        c.id_ = world_.createCollider({.shape = shape,
                                       .body = at.body,
                                       .pose = pose,
                                       .isTrigger = c.isTrigger,
                                       .enabled = on,
                                       .owner = c.slotId().packed(),
                                       .order = c.creationOrder(),
                                       .friction = c.friction,
                                       .restitution = c.bounciness});
    } else {
        // A change of body has to carry the pose along, since the old pose was relative to another
        // frame.
        if (!(world_.body(c.id_) == at.body))
            world_.setColliderBody(c.id_, at.body, pose);
        else
            world_.setColliderPose(c.id_, pose);
        if (!sameShape(shape, c.shape_)) world_.setShape(c.id_, shape);
        if (c.isTrigger != c.trigger_) world_.setTrigger(c.id_, c.isTrigger);
        world_.setEnabled(c.id_, on);
    }
    // These copies must match what the world was just given, because pushColliders decides from
    // them what to send.
    c.body_ = at.body;
    c.bodyObject_ = at.object;
    c.shape_ = shape;
    c.pose_ = pose;
    c.trigger_ = c.isTrigger;
    c.enabledInWorld_ = on;
}

// Each collider searches for its own nearest body, so those under a nearer body in the subtree
// stay with it. Colliders not yet listed are left to their own activation.
void PhysicsService::reattachSubtree(SceneObject& root) {
    for (Collider* c : root.getComponentsInChildren<Collider>(false))
        if (c->slot_ != Collider::kUnlisted) attach(*c);
}

// The caller must already have cleared or removed the body on its side, or attachmentFor could
// find it again. Colliders on other bodies are not touched.
void PhysicsService::reattachFrom(BodyId body, SceneObject& root) {
    // Hidden objects too: their colliders must not keep a body that is gone.
    for (Collider* c : root.getComponentsInChildren<Collider>(true))
        if (c->slot_ != Collider::kUnlisted && c->body_ == body) {
            c->body_ = {};
            attach(*c);
        }
}

void PhysicsService::colliderActivated(Collider& c) {
    // A reactivated collider is still listed, and a second entry would break the link between
    // slot_ and the list.
    if (c.slot_ == Collider::kUnlisted) {
        c.slot_ = colliders_.size();
        colliders_.emplace_back(&c);
    }
    attach(c);
}

// Only switches the collider off. Its id and its place in the list stay for the next activation;
// colliderDestroyed gives them up.
void PhysicsService::colliderDeactivated(Collider& c) {
    if (c.id_.valid() && world_.isAlive(c.id_)) world_.setEnabled(c.id_, false);
    c.enabledInWorld_ = false;
}

void PhysicsService::colliderDestroyed(Collider& c) {
    if (c.id_.valid() && world_.isAlive(c.id_)) world_.destroyCollider(c.id_);
    c.id_ = {};
    c.enabledInWorld_ = false;
    unlist(colliders_, c);
}

void PhysicsService::bodyActivated(Rigidbody& rb) {
    if (rb.slot_ == Rigidbody::kUnlisted) {
        rb.slot_ = bodies_.size();
        bodies_.emplace_back(&rb);
    }
    if (rb.hasBody()) return;
    SceneObject& o = rb.object();
    // The agent may have registered before this body became active, so the flag is looked up here.
    // registerAgentBody sets it when the order is the other way round.
    rb.agentDriven_ = hasAgentBody(o);
    // Stored as the last pose sent, so the next push does not take the starting place for a move.
    rb.pose_ = worldPoseOf(o);
    rb.body_ = world_.createBody({.pose = rb.pose_,
                                  .mass = rb.mass_,
                                  .isKinematic = rb.kinematicInWorld(),
                                  .velocity = rb.velocity_,
                                  .angularVelocity = rb.angularVelocity_,
                                  .linearDamping = rb.drag,
                                  .angularDamping = rb.angularDrag,
                                  .canSleep = rb.canSleep});
    // Colliders below that were static or belonged to a body further up now move to this one.
    reattachSubtree(o);
}

void PhysicsService::bodyDeactivated(Rigidbody& rb) {
    if (!rb.hasBody()) return;
    // Kept because reattachFrom picks the colliders by their old body, after rb.body_ has been
    // cleared.
    const BodyId old = rb.body_;
    world_.destroyBody(old); // its colliders stay behind as static ones for now
    rb.body_ = {};
    // bodyActivated starts the body with these, so unless they are set again in between, a
    // reactivated body begins at rest.
    rb.velocity_ = {};
    rb.angularVelocity_ = {};
    reattachFrom(old, rb.object());
}

void PhysicsService::bodyDestroyed(Rigidbody& rb) {
    // Does nothing if the body was already deactivated, so destroying after deactivating is fine.
    bodyDeactivated(rb);
    unlist(bodies_, rb);
}

// ---- navigation agents ----

bool PhysicsService::hasAgentBody(const SceneObject& object) const {
    return std::any_of(agents_.begin(), agents_.end(),
                       [&](const AgentBody& a) { return a.object.get() == &object; });
}

void PhysicsService::registerAgentBody(SceneObject& object) {
    if (hasAgentBody(object)) return;
    const PhysicsPose pose = worldPoseOf(object);
    // Must be in agents_ before the subtree is reattached, since attachmentFor searches that list.
    agents_.push_back({.object = object.ref(),
                       .body = world_.createBody({.pose = pose, .isKinematic = true, .canSleep = false}),
                       .pose = pose});
    // The agent's body exists even beside a Rigidbody. attachmentFor prefers the Rigidbody's, and
    // the colliders fall back to the agent's if that one is deactivated.
    if (Rigidbody* rb = object.getComponent<Rigidbody>()) {
        rb->agentDriven_ = true;
        if (rb->hasBody()) world_.setKinematic(rb->body_, true);
    }
    reattachSubtree(object);
}

void PhysicsService::unregisterAgentBody(SceneObject& object) {
    for (size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i].object.get() == &object) return removeAgentAt(i);
}

void PhysicsService::removeAgentAt(size_t i) {
    // A copy, because the erase below ends the entry's life. Erasing comes before reattachFrom so
    // that the search for a new body cannot return this one.
    const AgentBody a = agents_[i];
    agents_.erase(agents_.begin() + std::ptrdiff_t(i));
    world_.destroyBody(a.body);
    SceneObject* o = a.object.get();
    if (!o) return;
    if (Rigidbody* rb = o->getComponent<Rigidbody>()) {
        rb->agentDriven_ = false;
        // Gives the Rigidbody back its own kinematic setting, which the agent had overridden.
        if (rb->hasBody()) world_.setKinematic(rb->body_, rb->kinematic_);
    }
    reattachFrom(a.body, *o);
}

// ---- jumps and queries ----

void PhysicsService::teleport(SceneObject& object) {
    // Includes hidden objects, as a body there would otherwise keep its old place.
    for (Rigidbody* rb : object.getComponentsInChildren<Rigidbody>(true)) {
        if (!rb->hasBody()) continue;
        // Recorded as sent, so the next push does not repeat the jump as a kinematic move, which
        // would give it a velocity.
        rb->pose_ = worldPoseOf(rb->object());
        world_.setPose(rb->body_, rb->pose_);
    }
    for (AgentBody& a : agents_)
        if (SceneObject* o = a.object.get(); o && isWithin(*o, object)) {
            a.pose = worldPoseOf(*o);
            world_.setPose(a.body, a.pose);
        }
    // Goes through the whole list, so the static colliders of the moved subtree follow too, along
    // with any other pending collider changes.
    pushColliders();
}

std::optional<PhysicsHit> PhysicsService::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                  const SceneObject* ignore) const {
    const Vec3 d = direction.normalized();
    // Written as a negation so that a NaN distance is refused as well.
    if (d.sqrLength() == 0 || !(maxDistance > 0)) return std::nullopt;
    // If ignore belongs to no body this is none, and then no body's colliders are skipped.
    const BodyId skip = ignore ? attachmentFor(*ignore).body : BodyId{};
    const auto hit = world_.raycast(origin, origin + d * maxDistance, skip);
    if (!hit) return std::nullopt;
    // The hit carries the key that attach stored as owner; here it is turned back into the
    // component. If that finds no collider, the query reports no hit.
    Collider* c = ContactDispatcher::colliderOf(run_.world(), hit->owner);
    if (!c) return std::nullopt;
    return PhysicsHit{.collider = Ref<Collider>(c),
                      .object = c->objectRef(),
                      .bodyObject = c->bodyObject_,
                      .point = hit->point,
                      .normal = hit->normal,
                      .distance = hit->distance};
}

} // namespace sc
