#pragma once
// The run's physics: it owns the PhysicsWorld, keeps it in step with the scene's
// Rigidbody and Collider components and delivers the contact reports to components.
// PhysicsService::of(run) returns the run's service, adding one (default gravity)
// when the run has none, so components never need the app to have set it up; an
// app that wants other settings adds its own before the first scene is built.
//
// One fixed step (onFixedStep, 0.02 scaled seconds; time scale 0: no steps):
//   1. push (syncTransforms): each kinematic body (an agent's too) is moved to its
//      object's pose, a dynamic body whose object was moved by code is teleported
//      there; each collider whose shape, trigger flag or pose (world pose when static,
//      pose relative to its body otherwise) changed is updated. Only changes go out.
//   2. the world steps once;
//   3. pull: each awake dynamic body writes its pose into its object;
//   4. the step's contacts go out (ContactDispatcher.h has the order and the rules).
// A teleport (teleport(object)) puts the bodies of an object's subtree where their
// objects now are at once, without the velocity a kinematic move would give. The
// driver's scripted moves (ScriptedMoves.h) are teleports.
//
// Not covered: joints, collision layers, continuous collision, per-body gravity,
// re-parenting a collider's object under another body while it is active (it keeps
// its body until it is deactivated and activated again).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RunService.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsDefs.h"
#include "platform/physics/PhysicsHit.h"
#include "platform/physics/PhysicsWorld.h"

namespace sc {

class Run;
class SceneObject;
class Collider;
class Rigidbody;
class ContactDispatcher;

class PhysicsService : public RunService {
public:
    // `def.warn` is replaced: the world's warnings go to the run's log.
    explicit PhysicsService(Run& run, PhysicsWorldDef def = {});
    ~PhysicsService() override;

    static PhysicsService& of(Run& run);

    PhysicsWorld& world() { return world_; }
    const PhysicsWorld& world() const { return world_; }

    void onFixedStep(float dt) override;

    // Step 1 alone: the world catches up with the scene (for queries between steps).
    void syncTransforms();

    // A navigation agent's object gets a kinematic body that follows it, so that it
    // meets triggers and pushes dynamic bodies; its colliders belong to that body
    // (unless a rigid body is nearer). When the object has a Rigidbody of its own,
    // that one is used and held kinematic instead. Registering twice changes nothing.
    void registerAgentBody(SceneObject& object);
    void unregisterAgentBody(SceneObject& object);
    bool hasAgentBody(const SceneObject& object) const;

    // The object was moved by a jump (a script's move, a respawn): the bodies of its
    // subtree are set to their objects' poses now, with no velocity from the jump, and
    // its colliders follow. A trigger it now overlaps enters on the next step.
    void teleport(SceneObject& object);

    // The closest solid collider on the ray from `origin` along `direction` up to
    // `maxDistance` metres, skipping the colliders of `ignore`'s body (a vehicle
    // casting its own wheel rays). Sees the poses of the last push (syncTransforms).
    std::optional<PhysicsHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      const SceneObject* ignore = nullptr) const;

    // --- called by the components' hooks ---
    void colliderActivated(Collider& c);
    void colliderDeactivated(Collider& c);
    void colliderDestroyed(Collider& c);
    void bodyActivated(Rigidbody& rb);
    void bodyDeactivated(Rigidbody& rb);
    void bodyDestroyed(Rigidbody& rb);

private:
    struct AgentBody {
        Ref<SceneObject> object;
        BodyId body{};
        PhysicsPose pose{};
    };
    struct Attachment {
        BodyId body{};
        Ref<SceneObject> object; // the body's object
        PhysicsPose pose{};      // its world pose
    };

    Attachment attachmentFor(const SceneObject& o) const;
    void attach(Collider& c);
    void reattachSubtree(SceneObject& root);
    void reattachFrom(BodyId body, SceneObject& root);
    void removeAgentAt(size_t i);
    void pushBodies();
    void pushColliders();
    void pullBodies();
    template <class T> static void unlist(std::vector<Ref<T>>& list, T& item);

    Run& run_;
    PhysicsWorld world_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<AgentBody> agents_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    uint64_t movesToken_ = 0;
};

} // namespace sc
