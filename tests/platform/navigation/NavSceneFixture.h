#pragma once
// A run whose scenes are made by code (one function per scene name), with helpers for
// colliders and walkers, for the navigation service and agent tests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "testsupport/CodeScenes.h"
#include "testsupport/QuietLog.h"

namespace sc::test {

using testsupport::CodeScenes;

// A 50 x 50 m ground slab whose top is at y = 0.
inline BoxCollider& ground(World& w) {
    SceneObject& o = w.createObject("Ground");
    o.setPosition({0, -0.5f, 0});
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.size = {50, 1, 50};
    return c;
}

inline BoxCollider& box(World& w, const char* name, Vec3 position, Vec3 size) {
    SceneObject& o = w.createObject(name);
    o.setPosition(position);
    BoxCollider& c = o.addComponent<BoxCollider>();
    c.size = size;
    return c;
}

// A 1 m thick, 3 m high wall across x = 0 from z = -10 to z = 10.
inline BoxCollider& wall(World& w) { return box(w, "Wall", {0, 1.5f, 0}, {1, 3, 20}); }

// A person-sized walker with a capsule standing on its origin.
inline NavMeshAgent& walker(World& w, Vec3 at, float speed = 2.0f) {
    SceneObject& o = w.createObject("Walker");
    o.setPosition(at);
    CapsuleCollider& capsule = o.addComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
    agent.speed = speed;
    return agent;
}

inline float horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavSceneFixture : public ::testing::Test {
protected:
    testsupport::QuietLog log;
    sc::Run run{log};
    CodeScenes* scenes = &CodeScenes::install(run);

    NavSceneFixture() {
        // As the app does before its first scene; a scene with an agent would add it too.
        NavigationService::of(run);
    }
    void load(const std::string& name) {
        run.loadScene(name);
        run.frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) run.frame();
    }
    size_t warnings(std::string_view text) const {
        size_t n = 0;
        for (const auto& line : log.capturedTexts(LogLevel::Warning))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

} // namespace sc::test
