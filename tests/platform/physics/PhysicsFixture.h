#pragma once
// A small world for the physics tests: a helper per collider kind, owners equal to the
// creation order, and each step's reports as short strings ("enter 1-2", "stay 1-2",
// "exit 1-2", "hit 1-2") in delivery order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace sc::test {

class PhysicsFixture : public ::testing::Test {
protected:
    explicit PhysicsFixture(Vec3 gravity = {0, -9.81f, 0})
        : world(PhysicsWorldDef{.gravity = gravity,
                                .warn = [this](std::string_view w) { warnings.emplace_back(w); }}) {}

    static PhysicsPose at(float x, float y, float z) { return PhysicsPose{.position = {x, y, z}}; }

    ColliderId collider(ShapeDef shape, PhysicsPose pose, BodyId body, bool trigger, uint64_t order = 0) {
        if (order == 0) order = nextOrder++;
        return world.createCollider({.shape = shape,
                                     .body = body,
                                     .pose = pose,
                                     .isTrigger = trigger,
                                     .owner = order,
                                     .order = order});
    }
    ColliderId staticBox(PhysicsPose pose, Vec3 size, uint64_t order = 0) {
        return collider(ShapeDef::box({}, size), pose, {}, false, order);
    }
    ColliderId staticTrigger(PhysicsPose pose, Vec3 size, uint64_t order = 0) {
        return collider(ShapeDef::box({}, size), pose, {}, true, order);
    }
    ColliderId ground(uint64_t order = 0) { return staticBox(at(0, -0.5f, 0), {100, 1, 100}, order); }

    BodyId kinematicBody(PhysicsPose pose) { return world.createBody({.pose = pose, .isKinematic = true}); }
    BodyId dynamicBody(PhysicsPose pose, float mass = 1) {
        return world.createBody({.pose = pose, .mass = mass});
    }
    // A body with one 1 m box collider (solid or trigger) at its origin.
    BodyId boxBody(PhysicsPose pose, bool kinematic, bool trigger = false, uint64_t order = 0,
                   ColliderId* out = nullptr) {
        const BodyId b = kinematic ? kinematicBody(pose) : dynamicBody(pose);
        const ColliderId c = collider(ShapeDef::box({}, {1, 1, 1}), {}, b, trigger, order);
        if (out) *out = c;
        return b;
    }

    static std::string describe(const ContactReport& r) {
        static const char* names[] = {"enter", "stay", "exit", "hit"};
        return std::string(names[int(r.kind)]) + " " + std::to_string(r.ownerA) + "-" +
               std::to_string(r.ownerB);
    }
    std::vector<std::string> step() {
        world.step();
        std::vector<std::string> out;
        for (const ContactReport& r : world.contacts()) out.push_back(describe(r));
        return out;
    }
    // Steps n times and returns every report of those steps.
    std::vector<std::string> steps(int n) {
        std::vector<std::string> all;
        for (int i = 0; i < n; ++i)
            for (auto& s : step()) all.push_back(s);
        return all;
    }

    std::vector<std::string> warnings;
    PhysicsWorld world;
    uint64_t nextOrder = 1;
};

using Reports = std::vector<std::string>;

} // namespace sc::test
