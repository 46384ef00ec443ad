#pragma once
// Scene objects with physics components built in code, in a run whose frames are
// exactly one fixed step long (0.02 s), with the physics service added first. Gravity
// is off unless a test asks for it, so bodies stay where they are put.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContactRecorder.h"
#include "platform/core/Run.h"
#include "platform/core/ScriptedMoves.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sc::test {

using Lines = std::vector<std::string>;

class PhysicsSceneFixture : public ::testing::Test {
protected:
    explicit PhysicsSceneFixture(Vec3 gravity = {0, 0, 0})
        : physics(
              run.addService(std::make_unique<PhysicsService>(run, PhysicsWorldDef{.gravity = gravity}))) {
        log.setConsole(false);
        log.setCapture(true);
    }

    SceneObject& make(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
        SceneObject& o = run.world().createObject(name, parent ? parent->ref() : Ref<SceneObject>());
        o.setPosition(position);
        return o;
    }
    BoxCollider& box(SceneObject& o, Vec3 size = Vec3::one(), bool trigger = false) {
        BoxCollider& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& trigger(SceneObject& o, Vec3 size = Vec3::one()) { return box(o, size, true); }
    Rigidbody& body(SceneObject& o, bool kinematic) {
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setKinematic(kinematic);
        return rb;
    }
    ContactRecorder& listen(SceneObject& o) {
        ContactRecorder& r = o.addComponent<ContactRecorder>();
        r.lines = &heard;
        return r;
    }
    // A listening object with a trigger box (static unless a body is added).
    SceneObject& zone(const std::string& name, Vec3 position, Vec3 size = Vec3::one()) {
        SceneObject& o = make(name, position);
        trigger(o, size);
        listen(o);
        return o;
    }
    // A listening object with a kinematic body and a solid 1 m box.
    SceneObject& mover(const std::string& name, Vec3 position) {
        SceneObject& o = make(name, position);
        body(o, true);
        box(o);
        listen(o);
        return o;
    }

    // Runs n frames (one fixed step each) and returns what was heard in them.
    Lines steps(int n = 1) {
        heard.clear();
        for (int i = 0; i < n; ++i) run.frame();
        Lines out = std::move(heard);
        heard.clear();
        return out;
    }
    std::vector<std::string> errors() const { return log.capturedTexts(LogLevel::Error); }

    Log log;
    sc::Run run{log, RunConfig{.frameDt = 0.02f}};
    PhysicsService& physics;
    Lines heard;
};

} // namespace sc::test
