/*
 * Turns the contact reports of a physics step into calls on scene components. Reports are taken
 * one kind at a time: collect expands each into deliveries for both sides and sorts them, then
 * deliver resolves the colliders again and calls the receiver's components. Callbacks may change
 * the scene at any point, so deliveries carry a report index and a reference rather than collider
 * pointers, and the state is checked again before each call.
 */
#include "platform/physics/ContactDispatcher.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Contact.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactReport.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sc {

namespace {

const char* momentOf(ContactKind k) {
    switch (k) {
    case ContactKind::TriggerEnter: return "trigger enter";
    case ContactKind::TriggerStay: return "trigger stay";
    case ContactKind::TriggerExit: return "trigger exit";
    case ContactKind::CollisionEnter: return "collision enter";
    }
    return "contact";
}

void call(Component& c, ContactKind k, const Contact& contact) {
    switch (k) {
    case ContactKind::TriggerEnter: c.onTriggerEnter(contact); break;
    case ContactKind::TriggerStay: c.onTriggerStay(contact); break;
    case ContactKind::TriggerExit: c.onTriggerExit(contact); break;
    case ContactKind::CollisionEnter: c.onCollisionEnter(contact); break;
    }
}

// Inactive objects count as leaving, and so do those with a destroy request on themselves or a
// parent.
bool leaving(const SceneObject& o) {
    if (!o.activeInHierarchy()) return true;
    for (const SceneObject* p = &o; p; p = p->parent().get())
        if (p->destroyRequested()) return true;
    return false;
}

} // namespace

// Types whose components get no contact calls. A collider type missing from this list would be
// treated as a listener.
ContactDispatcher::ContactDispatcher()
    : physicsTypes_{&typeInfoOf<BoxCollider>(), &typeInfoOf<CapsuleCollider>(), &typeInfoOf<SphereCollider>(),
                    &typeInfoOf<Rigidbody>()} {}

Collider* ContactDispatcher::colliderOf(World& world, uint64_t owner) {
    const Handle<World> id = Handle<World>::unpacked(owner, world.serial());
    // Only colliders hand out their slot ids as owner keys, and the generation makes a
    // key name one component for good, so the cast is safe.
    return static_cast<Collider*>(world.component(id));
}

// Compares type records by address, so only the exact types match; a component of another type
// derived from one of them would count as a listener.
bool ContactDispatcher::isPhysicsType(const Component& c) const {
    const TypeInfo* t = &c.type();
    return std::find(std::begin(physicsTypes_), std::end(physicsTypes_), t) != std::end(physicsTypes_);
}

// Disabled components count here as well, because a callback may enable one before the delivery is
// made; deliver checks the state at the time of the call.
bool ContactDispatcher::listens(const SceneObject& o) const {
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (!isPhysicsType(o.componentAt(i))) return true;
    return false;
}

void ContactDispatcher::addReceiver(SceneObject& receiver, Collider& self, Collider& other, uint32_t report,
                                    bool sideB) {
    if (!listens(receiver)) return;
    // The creation orders are copied now, so sorting needs no further look at the objects.
    deliveries_.push_back({.receiverOrder = receiver.creationOrder(),
                           .otherObjectOrder = other.object().creationOrder(),
                           .ownOrder = self.creationOrder(),
                           .otherOrder = other.creationOrder(),
                           .report = report,
                           .sideB = sideB,
                           .receiver = receiver.ref()});
}

void ContactDispatcher::addSide(Collider& self, Collider& other, uint32_t report, bool sideB) {
    SceneObject& own = self.object();
    addReceiver(own, self, other, report, sideB);
    // A collider on the body's own object would otherwise reach the same receiver twice. With a
    // collider on a child object, the child and the body's object each get a delivery.
    if (SceneObject* body = self.bodyObject_.get(); body && body != &own)
        addReceiver(*body, self, other, report, sideB);
}

void ContactDispatcher::collect(const std::vector<ContactReport>& reports, size_t begin, size_t end,
                                World& world) {
    deliveries_.clear();
    for (size_t i = begin; i < end; ++i) {
        Collider* a = colliderOf(world, reports[i].ownerA);
        Collider* b = colliderOf(world, reports[i].ownerB);
        // An owner may have been destroyed by a callback of an earlier group; its report then
        // yields no deliveries.
        if (!a || !b) continue;
        addSide(*a, *b, uint32_t(i), false);
        addSide(*b, *a, uint32_t(i), true);
    }
    // Keys are compared left to right: receiver 3 comes before receiver 7 whatever the other keys,
    // and for one receiver the older other object comes first.
    std::stable_sort(deliveries_.begin(), deliveries_.end(), [](const Delivery& x, const Delivery& y) {
        return std::tie(x.receiverOrder, x.otherObjectOrder, x.ownOrder, x.otherOrder) <
               std::tie(y.receiverOrder, y.otherObjectOrder, y.ownOrder, y.otherOrder);
    });
}

void ContactDispatcher::deliver(const Delivery& d, PhysicsWorld& physics, World& world) {
    const ContactReport& r = physics.contacts()[d.report];
    // For side B the owners swap, so self is the receiver's side in both cases.
    Collider* self = colliderOf(world, d.sideB ? r.ownerB : r.ownerA);
    Collider* other = colliderOf(world, d.sideB ? r.ownerA : r.ownerB);
    SceneObject* receiver = d.receiver.get();
    if (!self || !other || !receiver) return;
    Contact contact;
    bool made = false;
    // Components may be added by a callback: count them afresh each time round.
    for (size_t i = 0; i < receiver->componentCount(); ++i) {
        Component& c = receiver->componentAt(i);
        if (isPhysicsType(c) || !c.isActiveAndEnabled() || c.destroyRequested()) continue;
        // Checked for each component, not once per delivery, since the previous component's
        // callback may have ended the contact.
        if (!physics.isCurrent(r)) return;
        bool gone = false;
        // Both sides are looked at before returning, so if both are leaving, both are switched
        // off. The collider's own flag is changed along with the world to keep the two in
        // agreement.
        for (Collider* side : {self, other})
            if (!side->takesPart()) {
                physics.setEnabled(side->id_, false);
                side->enabledInWorld_ = false;
                gone = true;
            }
        if (gone || leaving(*receiver)) return;
        // Built once, when the first component is about to be called, and shared by the rest. The
        // report holds a's velocity minus b's, so side B gets it negated: with a at 5 along x and
        // b at rest, A's side sees 5 and B's side -5.
        if (!made) {
            const SceneObject& o = other->object();
            const Vec3 v = r.relativeVelocity;
            contact = Contact{.other = o.ref(),
                              .otherCollider = Ref<Component>(other),
                              .otherName = o.name(),
                              .otherTag = o.tag(),
                              .relativeVelocity = d.sideB ? -v : v};
            made = true;
        }
        world.guard(c, momentOf(r.kind), [&] { call(c, r.kind, contact); });
    }
}

// Must not be entered again from a callback: deliveries_ is being walked while callbacks run, and
// collect would clear it.
void ContactDispatcher::dispatch(PhysicsWorld& physics, World& world) {
    // The world lists the reports grouped by kind in delivery order; each group is
    // collected and sorted, then delivered, before the next group is looked at.
    const std::vector<ContactReport>& reports = physics.contacts();
    size_t begin = 0;
    // Each pass takes one run of equal kinds: enter, enter, exit gives the ranges [0, 2) and [2,
    // 3).
    while (begin < reports.size()) {
        size_t end = begin + 1;
        while (end < reports.size() && reports[end].kind == reports[begin].kind) ++end;
        collect(reports, begin, end, world);
        for (const Delivery& d : deliveries_) deliver(d, physics, world);
        begin = end;
    }
}

} // namespace sc
