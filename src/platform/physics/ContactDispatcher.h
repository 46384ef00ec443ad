#pragma once
// Delivers one physics step's contact reports to the scene's components.
//
// Receivers: a report of colliders A and B goes to A's side and to B's side. A side's
// receivers are the collider's object and, when different, the object of the body the
// collider belongs to (a rigid body's or an agent's); each gets the contact with the
// other side's object, collider, name and tag. Collision enters carry the receiver's
// side's velocity minus the other's (so the two sides get opposite vectors of one
// length). On a receiving object the contact goes to its active and enabled components
// in component order, the physics components themselves excepted, each call inside
// the world's error guard.
//
// Order: the step's enters, then stays, then exits, then collision enters. Within a
// group the deliveries are sorted by the receiving object's creation order, then by
// the other collider's object's, then by the two colliders' own creation orders. So
// "by creation order" means: objects hear about their contacts oldest object first,
// and one object hears about its contacts oldest other object first.
//
// Staleness: before each call the report must still be current (both colliders alive
// and enabled in the world) and neither collider nor receiver may be leaving (hidden,
// disabled, destroy requested); a collider found leaving is taken out of the world
// at once, ending its contacts without an exit. So a callback that destroys, hides or
// disables something stops every later delivery that involves it, in this step and after.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace sc {

class World;
class SceneObject;
class Collider;
class Component;
class PhysicsWorld;
struct ContactReport;
struct TypeInfo;

class ContactDispatcher {
public:
    ContactDispatcher();

    void dispatch(PhysicsWorld& physics, World& world);

    // The collider component a report's owner key names, or null (owner keys are the
    // components' packed slot ids, so a stale key reads as null).
    static Collider* colliderOf(World& world, uint64_t owner);

private:
    struct Delivery {
        uint64_t receiverOrder, otherObjectOrder, ownOrder, otherOrder;
        uint32_t report;
        bool sideB;
        Ref<SceneObject> receiver;
    };

    void collect(const std::vector<ContactReport>& reports, size_t begin, size_t end, World& world);
    void addSide(Collider& self, Collider& other, uint32_t report, bool sideB);
    void addReceiver(SceneObject& receiver, Collider& self, Collider& other, uint32_t report, bool sideB);
    bool listens(const SceneObject& o) const;
    bool isPhysicsType(const Component& c) const;
    void deliver(const Delivery& d, PhysicsWorld& physics, World& world);

    std::vector<Delivery> deliveries_; // reused from step to step
    const TypeInfo* physicsTypes_[4];
};

} // namespace sc
