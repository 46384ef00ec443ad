/*
 * Keeps the slot tables and the Bullet world in agreement and turns touching pairs into contact
 * reports. A placed solid collider on a body is part of that body's shape, while static colliders
 * and triggers have collision objects of their own; place and unplace handle both forms, and
 * rebuildBody remakes the shape. User indices on the Bullet objects lead back to slots through
 * colliderOf. In a step, velocities are saved and triggers moved, the scene runs, the touching
 * pairs go to the tracker, and buildReports reads the result.
 */
#include "platform/physics/PhysicsWorldState.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace sc {

void PhysicsWorldState::warn(const std::string& text) const {
    if (def.warn)
        def.warn(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

void PhysicsWorldState::updateMass(BodySlot& b) {
    if (b.kinematic) {
        b.rb->setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.solids.empty()) {
            // With no solid shape to measure, a made-up ball keeps the inertia above zero, so the
            // body can still be turned: 2 kg gives 0.2 on each axis.
            const btScalar ball = 0.1f * b.mass; // a solid ball of 0.5 m radius: 2/5 m r^2
            inertia.setValue(ball, ball, ball);
        } else {
            b.rb->getCollisionShape()->calculateLocalInertia(b.mass, inertia);
        }
        b.rb->setMassProps(b.mass, inertia);
    }
    // The world-space inertia is derived from the local one and the rotation, so it must be
    // refreshed after the mass properties change.
    b.rb->updateInertiaTensor();
}

// Gives the body the shape of its placed solid colliders: the one collider's own
// shape when it sits at the body's origin, a compound otherwise.
void PhysicsWorldState::rebuildBody(uint32_t slot) {
    BodySlot& b = bodies.at(slot);
    // The order fixes which child index belongs to which collider, and which collider supplies
    // friction and restitution, regardless of when each was placed.
    std::sort(b.solids.begin(), b.solids.end(),
              [this](uint32_t x, uint32_t y) { return colliders.at(x).order < colliders.at(y).order; });
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &scene.emptyShape();
    // A plain shape has no offset of its own, so even a lone collider needs a compound unless its
    // offset is exactly the identity.
    if (b.solids.size() == 1 && colliders.at(b.solids[0]).local == btTransform::getIdentity()) {
        shape = colliders.at(b.solids[0]).btShape.get();
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>();
        for (uint32_t c : b.solids)
            compound->addChildShape(colliders.at(c).local, colliders.at(c).btShape.get());
        shape = compound.get();
    }
    b.rb->setCollisionShape(shape);
    scene.refreshPairs(*b.rb); // before the old compound goes: cached pairs point at it
    b.compound = std::move(compound);
    // A body left without solids keeps its last friction and restitution.
    if (!b.solids.empty()) {
        const ColliderSlot& first = colliders.at(b.solids[0]);
        b.rb->setFriction(first.friction);
        b.rb->setRestitution(first.restitution);
    }
    // Runs after the new shape is set, because the inertia is computed from it.
    updateMass(b);
    b.rb->activate(true);
}

// Puts an enabled collider into the Bullet world, as its own object or as part of
// its body's shape.
void PhysicsWorldState::place(uint32_t slot) {
    ColliderSlot& c = colliders.at(slot);
    if (!c.enabled || c.placed) return;
    c.placed = true;
    if (c.body >= 0 && !c.trigger) {
        bodies.at(uint32_t(c.body)).solids.push_back(slot);
        rebuildBody(uint32_t(c.body));
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.btShape.get());
    // A collider slot of 0 or more marks an object that stands for one collider; bodies carry -1
    // here.
    c.object->setUserIndex(int(slot));
    c.object->setUserIndex2(c.body);
    c.object->setFriction(c.friction);
    c.object->setRestitution(c.restitution);
    // Bullet still finds contacts for such an object but does not push anything apart.
    if (c.trigger)
        c.object->setCollisionFlags(c.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.body >= 0) {
        BodySlot& b = bodies.at(uint32_t(c.body));
        c.object->setWorldTransform(b.rb->getWorldTransform() * c.local);
        b.triggers.push_back(slot);
    } else {
        c.object->setWorldTransform(c.local);
    }
    scene.addObject(*c.object, c.body >= 0);
}

void PhysicsWorldState::unplace(uint32_t slot) {
    ColliderSlot& c = colliders.at(slot);
    if (!c.placed) return;
    c.placed = false;
    // Having an object of its own tells the two forms apart. The trigger flag is not consulted, so
    // setTrigger may change it between unplace and place.
    if (c.object) {
        // The scene must let go of the object before reset frees it.
        scene.removeObject(*c.object);
        c.object.reset();
        if (c.body >= 0) std::erase(bodies.at(uint32_t(c.body)).triggers, slot);
    } else {
        std::erase(bodies.at(uint32_t(c.body)).solids, slot);
        rebuildBody(uint32_t(c.body));
    }
}

int PhysicsWorldState::colliderOf(const btCollisionObject& o, int child) const {
    if (o.getUserIndex() >= 0) return o.getUserIndex();
    const BodySlot& b = bodies.at(uint32_t(o.getUserIndex2()));
    // With solids {7, 3}, child 1 is collider 3. An index outside the list gives -1, and callers
    // skip the hit.
    if (b.compound) return child >= 0 && size_t(child) < b.solids.size() ? int(b.solids[size_t(child)]) : -1;
    // Without a compound there is at most one solid, so the child index is not needed. A body with
    // none has the empty shape and maps to no collider.
    return b.solids.empty() ? -1 : int(b.solids[0]);
}

void PhysicsWorldState::step(float dt) {
    // Cleared before the test of dt, so a step of zero, negative or NaN length leaves no old
    // reports; the tracker keeps its contacts for the next real step.
    reports.clear();
    if (!(dt > 0)) return;
    // Sized by capacity rather than count, because it is indexed by body slot and used slots may
    // have gaps between them.
    preStepVelocity.resize(bodies.capacity());
    for (uint32_t s = 0; s < bodies.capacity(); ++s) {
        if (!bodies.used(s)) continue;
        const BodySlot& b = bodies.at(s);
        // Taken before the solver runs, since the solver removes the approach speed: a body
        // landing at 5 m/s may be nearly at rest afterwards.
        preStepVelocity[s] = b.rb->getLinearVelocity();
        if (!b.triggers.empty()) syncTriggers(b);
    }
    scene.step(dt);
    scene.forEachTouching(
        [this](const btCollisionObject& o0, int i0, const btCollisionObject& o1, int i1, bool overlapping) {
            const int c0 = colliderOf(o0, i0), c1 = colliderOf(o1, i1);
            if (c0 < 0 || c1 < 0) return;
            // Triggers keep to real overlap: their stays and exits are the game's rules.
            if (overlapping)
                tracker.add(uint32_t(c0), uint32_t(c1));
            else if (!colliders.at(uint32_t(c0)).trigger && !colliders.at(uint32_t(c1)).trigger)
                tracker.addNear(uint32_t(c0), uint32_t(c1));
        });
    // Called after all pairs of the step are in, so that began, touching and ended describe the
    // whole step.
    tracker.finish();
    buildReports();
}

void PhysicsWorldState::buildReports() {
    using Pair = ContactTracker::Pair;
    const auto isTriggerPair = [this](const Pair& p) {
        const ColliderSlot &x = colliders.at(p.lo), &y = colliders.at(p.hi);
        return (x.trigger || y.trigger) && (x.body >= 0 || y.body >= 0);
    };
    const auto isDynamic = [this](const ColliderSlot& c) {
        return c.body >= 0 && !bodies.at(uint32_t(c.body)).kinematic;
    };
    const auto add = [this](ContactKind kind, const Pair& p) {
        uint32_t a = p.lo, b = p.hi;
        // Side a is the collider with the lower order: with orders 5 and 2, the second becomes a.
        // Equal orders keep the lower slot first.
        if (colliders.at(b).order < colliders.at(a).order) std::swap(a, b);
        const ColliderSlot &ca = colliders.at(a), &cb = colliders.at(b);
        ContactReport r{.kind = kind,
                        .a = colliders.handle(a),
                        .b = colliders.handle(b),
                        .ownerA = ca.owner,
                        .ownerB = cb.owner};
        if (ca.body >= 0) r.bodyA = bodies.handle(uint32_t(ca.body));
        if (cb.body >= 0) r.bodyB = bodies.handle(uint32_t(cb.body));
        // The velocity is that of a relative to b: a body falling at (0, -5, 0) onto a static
        // floor gives (0, -5, 0) when it is side a.
        if (kind == ContactKind::CollisionEnter)
            r.relativeVelocity = fromBt(velocityAtStep(ca) - velocityAtStep(cb));
        reports.push_back(r);
    };
    // Sorts from the start of one group to the end, leaving earlier groups alone. The slot numbers
    // break ties between equal orders, so the result does not depend on the tracker's order.
    const auto sortFrom = [this](size_t begin) {
        std::sort(reports.begin() + std::ptrdiff_t(begin), reports.end(),
                  [this](const ContactReport& x, const ContactReport& y) {
                      const auto key = [this](const ContactReport& r) {
                          return std::tuple(colliders.at(r.a.index).order, colliders.at(r.b.index).order,
                                            r.a.index, r.b.index);
                      };
                      return key(x) < key(y);
                  });
    };

    for (const Pair& p : tracker.began())
        if (isTriggerPair(p)) add(ContactKind::TriggerEnter, p);
    sortFrom(0);
    // Marks where the next group starts: after two trigger enters, the stays are sorted from index
    // 2.
    size_t group = reports.size();
    for (const Pair& p : tracker.touching())
        if (isTriggerPair(p)) add(ContactKind::TriggerStay, p);
    sortFrom(group);
    group = reports.size();
    for (const Pair& p : tracker.ended())
        if (isTriggerPair(p)) add(ContactKind::TriggerExit, p);
    sortFrom(group);
    group = reports.size();
    // The same list is walked a second time because collision enters come after the trigger
    // groups. Solid pairs get no stay or exit reports.
    for (const Pair& p : tracker.began()) {
        const ColliderSlot &x = colliders.at(p.lo), &y = colliders.at(p.hi);
        if (!x.trigger && !y.trigger && (isDynamic(x) || isDynamic(y))) add(ContactKind::CollisionEnter, p);
    }
    sortFrom(group);
}

// The body is going: its colliders become static at their current world poses.
void PhysicsWorldState::detachAll(uint32_t bodySlot) {
    BodySlot& b = bodies.at(bodySlot);
    const btTransform world = b.rb->getWorldTransform();
    scene.removeBody(*b.rb);
    // A copy, because erasing the body destroys its own list before the colliders are placed
    // again.
    const std::vector<uint32_t> list = b.colliders;
    for (uint32_t slot : list) {
        tracker.forget(slot);
        ColliderSlot& c = colliders.at(slot);
        if (c.object) scene.removeObject(*c.object);
        c.object.reset();
        c.placed = false;
        c.body = -1;
        // Turns the relative pose into a world pose: with an unrotated body at (5, 0, 0), a
        // collider at (1, 0, 0) ends at (6, 0, 0). The shape's centre is left out here and added
        // again by localOf.
        c.pose = fromBt(world * toBt(c.pose));
        c.local = localOf(c);
    }
    bodies.erase(bodySlot);
    // With no body index left, each enabled collider gets its own static object; disabled ones
    // stay out and keep their new world pose.
    for (uint32_t slot : list) place(slot);
}

} // namespace sc
